#pragma once
// Whether the machine can play sound at all. The sound system asks once, while it reads its
// configuration; without a device it warns the player and stays silent for the whole run.
// Tests answer in the platform's place.

using SoundDeviceProbe = bool (*)();

// The platform's answer, or the probe's when one is installed.
bool soundDeviceAvailable();
// Installs a probe (null: the platform again) and answers the one it replaces.
SoundDeviceProbe setSoundDeviceProbe(SoundDeviceProbe probe);
