#pragma once
// Build settings of mission play. A developer copy of the game turns its developer keys on by
// placing either marker file in the working folder; release data never holds them.

#ifndef IRONVALE_DEVELOPER_MARKER
#define IRONVALE_DEVELOPER_MARKER "ironvale.dev"
#endif
#ifndef IRONVALE_DEVELOPER_MARKER_ALT
#define IRONVALE_DEVELOPER_MARKER_ALT "developer.key"
#endif

inline constexpr const char* developerMarkerFile = IRONVALE_DEVELOPER_MARKER;
inline constexpr const char* developerMarkerFileAlt = IRONVALE_DEVELOPER_MARKER_ALT;

// The window layout file and the temporary file it is written through.
inline constexpr const char* windowStatusFile = "windows.ovt";
inline constexpr const char* windowStatusTempFile = "windows.tmp";

// The hand-over copy of the scenario file that logistics writes for a campaign mission.
inline constexpr const char* bridgeFileName = "bridge";
// The feature picture of the demo's end.
inline constexpr const char* featurePictureFile = "features.tga";
