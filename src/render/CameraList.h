#pragma once
// The cameras of a mission, read from one camera file: the list owns them and the heap they
// live in, activates the ready ones once the world is built, updates every active camera once
// a frame and renders the active cameras of a view window when it displays.
//
// Camera file (cameraFolder + name + ".ovt", a settings file): block "CameraInfo" with
// ul NumCameras (at most cameraListLimit); then per index i below it block "Camera<i>" for a
// plain camera or, when that block is missing, "ObjectCamera<i>" for one that follows an
// object, each with the keys of Camera::init. Camera i gets the id number i + 1.

#include <cstdint>

#include "core/LinkedList.h"
#include "core/UserHeap.h"

class Camera;
class viewWindow;

// remove: the camera is not in the list.
inline constexpr int32_t cameraListNotFound = static_cast<int32_t>(0xCABB0001u);
// init: neither block of a camera index exists, or a camera cannot be allocated.
inline constexpr int32_t cameraListNoBlock = static_cast<int32_t>(0xCABB0003u);
// init: the heap object cannot be allocated.
inline constexpr int32_t cameraListNoHeap = static_cast<int32_t>(0xCABB0004u);
// init: more cameras than cameraListLimit.
inline constexpr int32_t cameraListTooMany = static_cast<int32_t>(0xCABB0005u);

inline constexpr uint32_t cameraListLimit = 4;

struct CameraNode : Link {
  Camera* camera = nullptr;
};

class CameraList : public LinkedList {
public:
  CameraList() = default;
  ~CameraList() override { destroy(); }

  // Reads cameraFolder + fileName + ".ovt" into cameras on a heap of heapSize bytes. 0, the
  // heap's, the file's or a camera's error, cameraListTooMany or cameraListNoBlock. The cameras
  // read before a failure stay in the list until destroy.
  int32_t init(const char* fileName, uint32_t heapSize);
  void add(Camera* camera);
  // 0, or cameraListNotFound; nothing (0) while the list is being destroyed.
  int32_t remove(Camera* camera);
  // Activates every ready camera in list order; the first that activates becomes the current
  // camera, which is returned (null when none did).
  Camera* activateAllReady();
  void update();
  // Renders the active cameras whose view window is `window`, each with eye pointing at it.
  void renderView(viewWindow* window);
  Camera* findCameraFromIDNumber(int32_t id) const;
  // Every camera goes, with its view window and its terrain window.
  void removeAll();
  // removeAll, the heap, the pause signs and the main holder.
  void destroy();

  Camera* current() const { return currentCamera; }
  int32_t count() const { return cameraCount; }
  bool destroyingList() const { return destroying != 0; }

  int32_t currentCameraClass = -1;
  Camera* previousCamera = nullptr;
  Camera* currentCamera = nullptr;

private:
  void freeCamera(Camera* camera);

  UserHeap* cameraHeap = nullptr;
  int32_t cameraCount = 0;
  int32_t destroying = 0;
};

extern CameraList* cameraList;
