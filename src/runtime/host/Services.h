// Everything the application receives from the runtime: the platform, the platform services
// behind their interfaces, the display engine's stage and renderer, and the two schedulers.
// Pointers rather than references so that a test can hand in only what it uses (the rest
// null).
#pragma once

#include <functional>
#include <string>

#include "runtime/host/Options.h"

namespace pb::engine {
class FontRegistry;
class Stage;
class Juggler;
class SdlRenderer;
}  // namespace pb::engine

namespace pb::runtime {

class Platform;
class MainThreadQueue;
class RecordStore;
class SoundMixer;
class ImageLoader;
class HttpClient;
class UrlOpener;
class DeviceInfo;
class TextEntry;
class Analytics;
class Rating;
class Share;
class Clock;
class ContentPackages;
class EventLog;
class RecordingStore;
class Microphone;

struct Services {
  Options options;
  // The record of what leaves the application, for this run only.
  EventLog* log = nullptr;
  Platform* platform = nullptr;
  MainThreadQueue* queue = nullptr;
  RecordStore* records = nullptr;
  SoundMixer* mixer = nullptr;
  ImageLoader* images = nullptr;
  HttpClient* http = nullptr;
  UrlOpener* urls = nullptr;
  DeviceInfo* device = nullptr;
  TextEntry* textEntry = nullptr;
  Analytics* analytics = nullptr;
  Rating* rating = nullptr;
  Share* share = nullptr;
  Clock* clock = nullptr;
  // Null where every file of the content folder is there from the start.
  ContentPackages* packages = nullptr;
  // A parent's recordings of the narration, in the data folder, and the microphone they come
  // from.
  RecordingStore* recordings = nullptr;
  Microphone* microphone = nullptr;

  engine::Stage* stage = nullptr;
  // The fonts of this run's text, the stage's registry; the application registers its families
  // in it.
  engine::FontRegistry* fonts = nullptr;
  engine::SdlRenderer* renderer = nullptr;  // null where nothing is drawn (unit tests)
  engine::Juggler* engineJuggler = nullptr;
  engine::Juggler* freeJuggler = nullptr;

  // Starts or stops the display engine: a stopped engine neither advances its scheduler nor
  // draws.
  std::function<void(bool running)> setEngineRunning;
  std::function<bool()> engineRunning;
  // Hands the viewport (physical pixels) of the stage to the renderer.
  std::function<void(double x, double y, double width, double height)> setViewport;
  // Keeps the frame on screen as it is now, scaled into the window whatever its size, in
  // place of the stage until released (a desktop window waiting for its new layout).
  std::function<void(bool held)> holdPicture;
  // Asks the allocator to give free memory back to the system, off the main thread (after a
  // story, once its pictures and sounds are released).
  std::function<void()> releaseMemory;
  // Folder of the content (pictures, sounds, music), with a trailing slash.
  std::string contentDir;
};

}  // namespace pb::runtime
