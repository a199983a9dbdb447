#pragma once
// How the object lists see an object's sprite when picking: whether it is shown, and whether
// a window point falls in its select box (or its screen rectangle) for a camera.

class Camera;
class GameObject;

bool appearanceShown(GameObject* object);
bool appearanceHit(GameObject* object, Camera* camera, float x, float y);
