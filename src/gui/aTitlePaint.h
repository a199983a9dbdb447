#pragma once
// Paint routines of the frame pieces around a title window and around a camera's view pane.
// Each draws into the piece's own port, in its own coordinates; lines are inclusive and
// pixels outside the piece are skipped.

class aObject;

// Palette indices of the title window frame.
inline constexpr int titleFaceColour = 8;
inline constexpr int titleLightColour = 14;
inline constexpr int titleShadowColour = 3;
// Palette indices of the camera frame.
inline constexpr int cameraLightColour = 21;
inline constexpr int cameraFaceColour = 16;

void leftBarPaint(aObject* piece);
void bottomBarPaint(aObject* piece);
void rightBarPaint(aObject* piece);
void cameraLeftBarPaint(aObject* piece);
void cameraBottomBarPaint(aObject* piece);
void cameraRightBarPaint(aObject* piece);
// A grooved strip; no piece uses it.
void titleBarPaint(aObject* piece);
