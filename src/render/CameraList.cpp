/*
 * Loads a mission's cameras into a heap of their own and passes activation, per-frame updates and
 * rendering on to them. init constructs each camera in cameraHeap memory, and add hangs it on a
 * separately allocated node, so cameras and nodes are released in different ways. update and
 * renderView point the global eye at the camera being worked on and put the old value back
 * afterwards. Teardown runs through destroy, which raises destroying so that a remove call
 * arriving meanwhile does nothing.
 */
#include "render/CameraList.h"

#include <new>
#include <string>

#include "core/VarEzaFile.h"
#include "render/Camera.h"
#include "render/RenderFolders.h"
#include "render/Terrain.h"
#include "render/aMainWindow.h"
#include "render/viewWindow.h"

CameraList* cameraList = nullptr;

int32_t CameraList::init(const char* fileName, uint32_t heapSize) {
  destroying = 0;
  cameraHeap = new (std::nothrow) UserHeap;
  if (cameraHeap == nullptr)
    return cameraListNoHeap;
  if (int32_t status = cameraHeap->init(heapSize, "CameraHeap"); status != 0)
    return status;
  VarEzaFile file;
  const std::string name = cameraFolder + (fileName != nullptr ? fileName : "") + ".ovt";
  if (int32_t status = file.open(name.c_str()); status != 0)
    return status;
  if (int32_t status = file.seekBlock("CameraInfo"); status != 0)
    return status;
  uint32_t count = 0;
  if (int32_t status = file.readIdULong("NumCameras", count); status != 0)
    return status;
  // Tested while still unsigned, so a huge count cannot turn negative in the cast below and pass
  // as an empty list.
  if (count > cameraListLimit)
    return cameraListTooMany;
  cameraCount = static_cast<int32_t>(count);
  for (int32_t i = 0; i < cameraCount; ++i) {
    const std::string index = std::to_string(i);
    int32_t objectCamera = 0;
    if (file.seekBlock(("Camera" + index).c_str()) != 0) {
      if (file.seekBlock(("ObjectCamera" + index).c_str()) != 0)
        return cameraListNoBlock;
      objectCamera = 1;
    }
    void* memory = cameraHeap->malloc(sizeof(Camera));
    if (memory == nullptr)
      return cameraListNoBlock;
    // Built in place in heap memory: such a camera must end through freeCamera, not through
    // delete.
    Camera* camera = new (memory) Camera;
    if (int32_t status = camera->init(&file, objectCamera, i + 1); status != 0) {
      // Not in the list yet, so removeAll would not find this camera; it has to be freed here.
      freeCamera(camera);
      return status;
    }
    add(camera);
  }
  return 0;
}

void CameraList::add(Camera* camera) {
  auto* node = new (std::nothrow) CameraNode;
  if (node == nullptr)
    return;
  node->camera = camera;
  AddToTail(node);
}

// Drops only the node; the camera object and its heap memory stay as they are.
int32_t CameraList::remove(Camera* camera) {
  if (destroying != 0)
    return 0;
  for (Link* link = nullptr; Traverse(link);)
    if (static_cast<CameraNode*>(link)->camera == camera) {
      Destroy(link);
      if (currentCamera == camera)
        currentCamera = nullptr;
      return 0;
    }
  return cameraListNotFound;
}

Camera* CameraList::activateAllReady() {
  currentCamera = nullptr;
  for (Link* link = nullptr; Traverse(link);) {
    Camera* camera = static_cast<CameraNode*>(link)->camera;
    // activate stands before the currentCamera test so that later ready cameras are activated too,
    // even once a current one has been found.
    if (camera->ready != 0 && camera->activate() == 0 && currentCamera == nullptr)
      currentCamera = camera;
  }
  if (currentCamera != nullptr)
    currentCameraClass = currentCamera->cameraClass;
  return currentCamera;
}

void CameraList::update() {
  Camera* const saved = eye;
  for (Link* link = nullptr; Traverse(link);) {
    Camera* camera = static_cast<CameraNode*>(link)->camera;
    if (camera->active != 0) {
      eye = camera;
      camera->update();
    }
  }
  eye = saved;
}

void CameraList::renderView(viewWindow* window) {
  // Both lists are emptied once per call, even when no camera matches the window, and not between
  // cameras sharing it.
  clearMoverList();
  clearList();
  for (Link* link = nullptr; Traverse(link);) {
    Camera* camera = static_cast<CameraNode*>(link)->camera;
    if (camera->active == 0 || camera->window != window)
      continue;
    Camera* const saved = eye;
    eye = camera;
    camera->render();
    eye = saved;
  }
}

Camera* CameraList::findCameraFromIDNumber(int32_t id) const {
  for (Link* link = nullptr; Traverse(link);)
    if (static_cast<CameraNode*>(link)->camera->idNumber == id)
      return static_cast<CameraNode*>(link)->camera;
  return nullptr;
}

void CameraList::freeCamera(Camera* camera) {
  // No terrain window may keep a camera whose memory goes back to the heap.
  if (land != nullptr)
    land->killWindow(camera);
  if (eye == camera)
    eye = nullptr;
  // Counterpart of the placement new in init: the destructor is called by hand, then the memory
  // returns to cameraHeap.
  camera->~Camera();
  if (cameraHeap != nullptr)
    cameraHeap->free(camera);
}

void CameraList::removeAll() {
  // The node is unlinked before the window goes: a window's destroy removes its camera from
  // this list, which must not be the list being walked.
  while (first != nullptr) {
    auto* node = static_cast<CameraNode*>(first);
    Remove(node);
    Camera* camera = node->camera;
    delete node;
    if (camera == nullptr)
      continue;
    if (camera->window != nullptr) {
      viewWindow* window = camera->window;
      // Cleared first, so that nothing reached from the window's teardown finds the dying window
      // through the camera, which itself stays alive until freeCamera below.
      camera->window = nullptr;
      destroyViewWindow(window);
    }
    camera->partNumber = 0;
    camera->objectTypeId = -1;
    freeCamera(camera);
  }
  currentCamera = nullptr;
  previousCamera = nullptr;
}

void CameraList::destroy() {
  destroying = 1;
  // Must come before the heap is deleted, because freeCamera gives each camera's memory back to
  // it.
  removeAll();
  delete cameraHeap;
  cameraHeap = nullptr;
  cameraCount = 0;
  currentCameraClass = -1;
  previousCamera = currentCamera = nullptr;
  freeCameraSigns();
  destroyMainHolder();
  destroying = 0;
}
