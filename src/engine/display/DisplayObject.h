// The base of everything on the display list: its transform (position, pivot, scale, rotation),
// alpha, visibility, touchability, name, mask and filter, bounds and coordinate conversion, hit
// tests, event listeners and the redraw tracking that lets a frame be skipped when nothing changed.
//
// Stable: every public member below. Subclasses implement render(), getBounds(), hitTestSelf()
// and, for mask use, collectMaskTriangles().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geom/Geometry.h"
#include "engine/render/Painter.h"
#include "engine/touch/EventListeners.h"

namespace pb::engine {

class DisplayObjectContainer;
class Stage;
class Filter;
class RenderState;
class TouchEvent;

// A triangle in some coordinate space, as masks hand them out.
struct Triangle {
  Point a, b, c;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // Position of the pivot point in the parent's coordinates; default 0.
  float x() const { return x_; }
  void setX(float value);
  float y() const { return y_; }
  void setY(float value);
  void setPosition(float x, float y);
  // The point of the object's own coordinates that sits at (x, y) and that it turns and scales
  // around; default 0.
  float pivotX() const { return pivotX_; }
  void setPivotX(float value);
  float pivotY() const { return pivotY_; }
  void setPivotY(float value);
  // Scale factors; default 1; negative values mirror.
  float scaleX() const { return scaleX_; }
  void setScaleX(float value);
  float scaleY() const { return scaleY_; }
  void setScaleY(float value);
  // Reads scaleX; writes both.
  float scale() const { return scaleX_; }
  void setScale(float value);
  // Clockwise, in radians, kept within -pi to pi; default 0.
  float rotation() const { return rotation_; }
  void setRotation(float radians);
  // Opacity 0 to 1, multiplied with the ancestors'; default 1. At 0 the object is not drawn but
  // still takes touches.
  float alpha() const { return alpha_; }
  void setAlpha(float value);
  // An invisible object is neither drawn nor touched; default true.
  bool visible() const { return visible_; }
  void setVisible(bool value);
  // A non-touchable object (with everything inside it) takes no touches; default true.
  bool touchable() const { return touchable_; }
  void setTouchable(bool value);
  const std::string& name() const { return name_; }
  void setName(std::string value);
  // Blend mode of this object and what is inside it; unset (default) takes the parent's.
  std::optional<BlendMode> blendMode() const { return blendMode_; }
  void setBlendMode(std::optional<BlendMode> mode);

  // A display object used as clip. When the mask has a parent it clips at the place it occupies
  // on the display list; otherwise it lies in this object's own coordinates, like a child. An
  // axis-aligned Quad or Image becomes a clip rectangle; anything else clips by its triangles.
  // Masks are never drawn themselves. Null: no mask (default).
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  void setMask(std::shared_ptr<DisplayObject> mask);
  // Draws this object through an effect; null: drawn directly (default).
  const std::shared_ptr<Filter>& filter() const { return filter_; }
  void setFilter(std::shared_ptr<Filter> filter);

  // Puts the pivot at a fraction of the bounds in the object's own coordinates (0.5, 0.5: the
  // centre) without moving the pivot point's position (x, y).
  void alignPivot(float fractionX = 0.5f, float fractionY = 0.5f);

  // Size of the bounds in the parent's coordinates. Writing scales the object so that the
  // bounds get that size, keeping a mirrored object mirrored.
  float width() const;
  void setWidth(float value);
  float height() const;
  void setHeight(float value);

  // The transform from this object's coordinates to the parent's.
  const Matrix& transformationMatrix() const;
  // The transform from this object's coordinates to those of `targetSpace`; null means the space
  // above the topmost ancestor (the stage's coordinates for an object on the stage).
  Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
  // Bounding rectangle in the coordinates of `targetSpace` (null as above).
  virtual Rect getBounds(const DisplayObject* targetSpace) const;
  Point localToGlobal(Point local) const;
  Point globalToLocal(Point global) const;

  // The object under a point given in this object's coordinates: this object or something inside
  // it. Null when nothing is hit, when this object is invisible or not touchable, when it has
  // been disposed, or when the point lies outside its mask.
  virtual DisplayObject* hitTest(Point localPoint);
  // Pure geometry: whether the point (in this object's coordinates) lies on what it draws,
  // ignoring visibility, touchability and masks. Used for masks.
  virtual bool containsPoint(Point localPoint) const;

  DisplayObjectContainer* parent() const { return parent_; }
  // The topmost ancestor (this object when it has no parent).
  DisplayObject* root();
  const DisplayObject* root() const;
  // The stage this object is on, null when it is not on one.
  Stage* stage();
  const Stage* stage() const;
  // Takes the object out of its parent; with `dispose` also disposes it.
  void removeFromParent(bool dispose = false);
  // Releases what the object holds (textures, children, mask, filter, listeners) and takes it out
  // of its parent. Afterwards it is never drawn nor touched again.
  virtual void dispose();
  bool isDisposed() const { return disposed_; }

  // Listeners; see EventListeners. `owner` groups listeners for removeEventListeners(owner).
  ListenerId addEventListener(std::string_view type, EventListener listener, const void* owner = nullptr);
  ListenerId addTouchListener(std::function<void(TouchEvent&)> listener, const void* owner = nullptr);
  bool removeEventListener(ListenerId id);
  int removeEventListeners(const void* owner);
  int removeEventListenersOfType(std::string_view type);
  bool hasEventListener(std::string_view type) const;
  // Delivers the event to this object's listeners, then, when it bubbles, to its ancestors'.
  void dispatchEvent(Event& event);
  // Delivers the event along a chain fixed by the caller (target first), with bubbling rules.
  static void dispatchAlong(Event& event, const std::vector<std::shared_ptr<DisplayObject>>& chain);

  // Redraw tracking. True when this object's content or anything inside it changed since the
  // last frame (its own transform changes mark its parent instead).
  bool isChanged() const { return changed_; }
  // Grows with every change of this object's content, or of anything inside it, that a redraw
  // reports (not colour alone): equal counts, the same drawing.
  std::uint64_t contentVersion() const { return contentVersion_; }
  // Marks this object's content changed, and its ancestors up to one already marked. Subclasses
  // call it whenever what they draw changes.
  void setRequiresRedraw();
  // Marks a change of colour only (where the content has ink is unchanged): redrawn like any
  // change, but filters built from coverage alone keep their cached result.
  void setRequiresRepaint();
  // Clears the marks of this subtree after a frame was drawn.
  void clearChanged();

  // Draws the object with its transform, alpha, mask and filter; skips it when invisible, at
  // alpha 0, used as a mask or disposed. Containers call this for each child.
  void draw(RenderState& state);
  // Draws the object's own content in its own coordinates (the state holds the world matrix and
  // alpha). Filters call it to draw the unfiltered content. The base draws nothing.
  virtual void render(RenderState& state);
  // Appends the triangles this object covers when used as a mask, transformed by `toSpace` (from
  // this object's coordinates to the target space). The base adds none.
  virtual void collectMaskTriangles(const Matrix& toSpace, std::vector<Triangle>& out) const;
  // True when this object, used as a mask, is a plain rectangle (a clip rectangle when drawn
  // axis-aligned); its rectangle in its own coordinates is then its getBounds(this).
  virtual bool isRectangularMask() const { return false; }

 protected:
  // Called whenever the own transform changed.
  void transformChanged();
  // Called by containers when they adopt or release a child.
  void setParent(DisplayObjectContainer* parent) { parent_ = parent; }
  friend class DisplayObjectContainer;

 private:
  void markChain();
  // Transform from the mask's coordinates to this object's.
  Matrix maskToLocal() const;
  bool hitsMask(Point localPoint) const;

  // Marked by setRequiresRepaint only: a later change of content must still reach the filters.
  bool paintOnly_ = false;
  float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool touchable_ = true;
  bool disposed_ = false;
  bool changed_ = true;
  std::uint64_t contentVersion_ = 0;
  mutable bool matrixDirty_ = true;
  mutable Matrix matrix_;
  int maskUsers_ = 0;                      // how many objects use this one as their mask
  DisplayObject* maskedObject_ = nullptr;  // the latest object using this one as mask (for redraw)
  std::optional<BlendMode> blendMode_;
  std::string name_;
  DisplayObjectContainer* parent_ = nullptr;  // non-owning: the parent owns this object
  std::shared_ptr<DisplayObject> mask_;
  std::shared_ptr<Filter> filter_;
  std::unique_ptr<EventListeners> listeners_;  // made on the first listener
};

}  // namespace pb::engine
