// The screen viewer. Run it from a generated data folder.
//
//   viewer                   a test card of all 256 palette entries with the animated cursor;
//                            the palette fades out and in again every few seconds
//   viewer --movie FILE      plays a movie (an AVI full screen, a Smacker movie exclusive, or
//          [--window]        with --window in a window over the test card) and quits at its end
//   viewer --sounds          the test card, and the sample sounds played from the keyboard
//   viewer --terrain NAME    terrain NAME of data/terrain under a camera: arrows and the screen
//                            edges scroll, Z zooms, G shows the grid, F a sensor disc under the
//                            pointer, P pauses, T follows a target circling the map
//   viewer --terrain NAME --lance
//                            the same with a lance of walking machines (LanceView.h): S
//                            selection marks, C capture flash, A arms lost, W wreck, O single
//                            step (N next, B previous), H a small shape heap
//   viewer --terrain NAME --scenery
//                            the same with trees, buildings, effects and flying projectiles
//                            (SceneryView.h): S selection marks, C capture flash, V speed
//                            percentage, D destroy
//   viewer --terrain NAME --units
//                            the same with vehicles, pop-ups and infantry (UnitsView.h): S
//                            selection marks and bars, D destroy, V speed percentage, C capture
//                            flash, R hurt
//   viewer --terrain NAME --cameras CAMERAS
//                            the same terrain under the cameras of data/cameras/CAMERAS.ovt: the
//                            main view with its clock, the second pane and floating windows; T
//                            tiles the panes, V stacks or sides them, Z zooms the active pane,
//                            P pauses, a click on the active pane leaves a crater under the
//                            pointer, one on the other pane swaps the views
//   viewer --logistics-widgets
//                            the logistics widgets on a logistics heap: picture buttons in each
//                            state, a scroll pane, a briefing, the help ticker and the three
//                            dialogs (M message box, Q question, P purchase, R refit; Enter and
//                            Escape answer them; Esc with no dialog open quits)
//   viewer --logistics [SAVE]
//                            the purchase screen on a new campaign from start0 (or the saved game
//                            SAVE of the save folder); the screen buttons switch to the repair
//                            screen and back; Esc quits
//
// Alt+Enter switches between a window and full screen; Esc or closing the window quits;
// IRONVALE_EXIT_AFTER_FRAMES=N quits after N frames (for runs under SDL's dummy driver);
// IRONVALE_VIEWER_KEYS=ZGT... presses those keys of the terrain view (or of the widgets'
// screen: E and X answer its open dialog with Enter and Escape, U and D click the purchase
// dialog's arrows, C clicks the "Message box" button through the input service; of the
// logistics screens: R and P click the repair and purchase buttons, M, I, C, V the tabs), one
// every 10 frames.

#include <cstdio>
#include <cstring>

#include "ViewerScreen.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--terrain") == 0)
    return runTerrainView(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "--terrain") == 0 && std::strcmp(argv[3], "--lance") == 0)
    return runTerrainView(argv[2], true);
  if (argc == 4 && std::strcmp(argv[1], "--terrain") == 0 && std::strcmp(argv[3], "--scenery") == 0)
    return runTerrainView(argv[2], false, true);
  if (argc == 4 && std::strcmp(argv[1], "--terrain") == 0 && std::strcmp(argv[3], "--units") == 0)
    return runTerrainView(argv[2], false, false, true);
  if (argc == 5 && std::strcmp(argv[1], "--terrain") == 0 && std::strcmp(argv[3], "--cameras") == 0)
    return runCameraView(argv[2], argv[4]);
  if (argc == 2 && std::strcmp(argv[1], "--logistics-widgets") == 0)
    return runLogisticsWidgetsView();
  if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--logistics") == 0)
    return runLogisticsScreensView(argc == 3 ? argv[2] : nullptr);
  PaletteViewOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--movie") == 0 && i + 1 < argc) {
      options.movie = argv[++i];
    } else if (std::strcmp(argv[i], "--window") == 0) {
      options.movieInWindow = true;
    } else if (std::strcmp(argv[i], "--sounds") == 0) {
      options.sounds = true;
    } else {
      std::fprintf(
          stderr,
          "usage: viewer [--movie FILE [--window]] [--sounds] | viewer --terrain NAME "
          "[--cameras CAMERAS | --lance | --scenery | --units] | viewer --logistics-widgets | "
          "viewer --logistics [SAVE]\n");
      return 2;
    }
  }
  return runPaletteView(options);
}
