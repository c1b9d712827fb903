#pragma once
// How many widgets of each kind one page may hold. The editor sizes its slot
// tables by these; the emulator sizes its per-page runtime and touch tables by
// the same numbers, so every page the editor can make fits.

constexpr int labelCapacity = 512;
constexpr int numberCapacity = 512;
constexpr int buttonCapacity = 128;
constexpr int iconCapacity = 128;
constexpr int bitIconCapacity = 128;
constexpr int gifCapacity = 32;
constexpr int varAdjCapacity = 256;
constexpr int sliderCapacity = 32;
constexpr int RTCCapacity = 16;
constexpr int uitimerCapacity = 8;
constexpr int qrcodeCapacity = 16;
constexpr int ClockCapacity = 8;
constexpr int keypadCapacity = 128;
constexpr int kbkeyCapacity = 200;
constexpr int textrollCapacity = 32;
constexpr int pngNumberCapacity = 512;
constexpr int wavCapacity = 32;
constexpr int slmenuCapacity = 64;
constexpr int rtouchCapacity = 32;
constexpr int progressCapacity = 32;
constexpr int rProgressCapacity = 32;
constexpr int enkeyBCapacity = 128;
constexpr int cnkeyBCapacity = 128;
constexpr int batVarCapacity = 128;
constexpr int curveCapacity = 12;
constexpr int popboxCapacity = 64;
constexpr int encoderCapacity = 8;
constexpr int cameraCapacity = 4;
constexpr int videoCapacity = 1;
constexpr int autoVarCapacity = 64;
constexpr int needleCapacity = 16;
