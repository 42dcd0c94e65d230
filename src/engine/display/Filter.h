// An effect a display object is drawn through (glow, drop shadow). The display list calls draw()
// in place of the object's own drawing and tells the filter when the object's content changed,
// so that a filter can keep its result cached between changes. One filter serves one object.
//
// Stable: every public member below.
#pragma once

namespace pb::engine {

class DisplayObject;
class RenderState;

class Filter {
 public:
  virtual ~Filter() = default;

  // Draws `target` with the effect. On entry the state holds the target's world matrix and
  // accumulated alpha, as target.render() would get them. A filter draws the plain content with
  // target.render() (usually into a texture through RenderState::renderToTexture) and puts the
  // result on screen with RenderState::drawTriangles.
  virtual void draw(DisplayObject& target, RenderState& state) = 0;
  // The target's content (or anything inside it) changed since the last draw: a cached result
  // is stale. Moving, turning or fading the target itself does not call this.
  virtual void invalidate() { cacheValid_ = false; }
  // True when the cached result depends on the colours of the content, not only on where it
  // has ink; a filter built from coverage alone (a shadow, a glow) keeps its cache across a
  // change of colour.
  virtual bool readsColor() const { return true; }
  // Called when the filter is removed from its object or the object is disposed: release caches.
  virtual void release() { cacheValid_ = false; }

  bool isCacheValid() const { return cacheValid_; }

 protected:
  void setCacheValid(bool valid) { cacheValid_ = valid; }

 private:
  bool cacheValid_ = false;
};

}  // namespace pb::engine
