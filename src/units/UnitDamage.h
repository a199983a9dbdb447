#pragma once
// What every unit's damage handling shares.

class GameObject;

// The attacker of the last hit any unit took (null for none). Only written by the hit
// handlers; readers must not keep it past the frame.
extern GameObject* BadGuy;
