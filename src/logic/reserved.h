// The flag and variable numbers that the interpreter itself reads or writes; every other
// number belongs to the scripts alone.
#pragma once
#include <cstdint>

// Edge codes of kVarEgoEdge and kVarObjectEdge.
enum EdgeCode : uint8_t { kEdgeNone = 0, kEdgeTop = 1, kEdgeRight = 2, kEdgeBottom = 3, kEdgeLeft = 4 };

// ---- Variables ----
inline constexpr uint8_t kVarRoom = 0;          // current room
inline constexpr uint8_t kVarPrevRoom = 1;      // previous room
inline constexpr uint8_t kVarEgoEdge = 2;       // edge the ego touched this cycle
inline constexpr uint8_t kVarScore = 3;
inline constexpr uint8_t kVarEdgeObject = 4;    // object (not the ego) that touched an edge
inline constexpr uint8_t kVarObjectEdge = 5;    // the edge that object touched
inline constexpr uint8_t kVarEgoDir = 6;        // ego's direction, 0 to 8
inline constexpr uint8_t kVarMaxScore = 7;
inline constexpr uint8_t kVarFreeMemory = 8;    // free-memory report in 256-byte pages
inline constexpr uint8_t kVarUnknownWord = 9;   // first word of the line not in the vocabulary
inline constexpr uint8_t kVarCycleDelay = 10;   // in units of 50 ms
inline constexpr uint8_t kVarSeconds = 11;      // the clock, written by the clock thread
inline constexpr uint8_t kVarMinutes = 12;
inline constexpr uint8_t kVarHours = 13;
inline constexpr uint8_t kVarDays = 14;
inline constexpr uint8_t kVarEgoView = 16;
inline constexpr uint8_t kVarErrorCode = 17;
inline constexpr uint8_t kVarErrorValue = 18;
inline constexpr uint8_t kVarKey = 19;          // key pressed this cycle
inline constexpr uint8_t kVarMachine = 20;      // machine type
inline constexpr uint8_t kVarWindowTimer = 21;  // message window timer in half-seconds
inline constexpr uint8_t kVarSoundType = 22;
inline constexpr uint8_t kVarInputMax = 24;     // maximum length of the input line
inline constexpr uint8_t kVarStatusChoice = 25; // the item chosen on the inventory screen
inline constexpr uint8_t kVarMonitor = 26;      // monitor type

// ---- Flags ----
inline constexpr uint8_t kFlagEgoWater = 0;      // the ego's base line lies wholly on water
inline constexpr uint8_t kFlagEgoHidden = 1;     // none of the ego's pixels was drawn
inline constexpr uint8_t kFlagEntered = 2;       // a command line was entered this cycle
inline constexpr uint8_t kFlagEgoSignal = 3;     // the ego's base line touches a signal line
inline constexpr uint8_t kFlagSaidAccepted = 4;  // a said test accepted the entered line
inline constexpr uint8_t kFlagNewRoom = 5;       // first cycle in a new room
inline constexpr uint8_t kFlagRestarted = 6;
inline constexpr uint8_t kFlagNoScriptLog = 7;   // do not record resource events
inline constexpr uint8_t kFlagSound = 9;         // sound enabled
inline constexpr uint8_t kFlagMachine = 11;      // set at game start for a nonzero machine type
inline constexpr uint8_t kFlagRestored = 12;     // a saved game was restored
inline constexpr uint8_t kFlagStatusSelect = 13; // the inventory screen lets the player choose
inline constexpr uint8_t kFlagMenuInput = 14;    // menu input allowed
inline constexpr uint8_t kFlagNoWait = 15;       // message windows return at once
