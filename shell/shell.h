// The application shell that every Qorin program carries: the globals of the run, the main
// window and its procedure, the surfaces and drawing kit, and the frame loop with its image
// buttons and standard controls. Plain procedural code against the Win32 names only.
#pragma once

#include <windows.h>

#include "resource.h"
#include "steps.h"

// The two colours that the shell and every program draw with.
const COLORREF white = RGB(255, 255, 255);
const COLORREF black = RGB(0, 0, 0);

// --- Globals of the run (one set per program) ---
extern HINSTANCE instanceHandle;
extern WCHAR windowTitle[100];
extern WCHAR windowClassName[100];
extern int screenWidth;   // W of every layout formula, read once at start
extern int screenHeight;  // H
extern HWND mainWindow;
extern HDC screenDC;    // the window's device context, held until the process ends
extern HDC backBuffer;  // W x H surface on which each frame is composed
extern int mouseX;      // unsigned 16-bit halves of the last mouse message's lParam
extern int mouseY;
extern unsigned int mouseButtons;  // key-state word of the last mouse message; 1 = left button alone
extern bool quitRequested;         // the window was destroyed (or IDM_EXIT arrived)

// --- Entry and window ---
// Steps of the entry before the scene: strings, class, window, accelerators, screenDC.
// False when the window cannot be created; the entry then returns 0.
// A program that extends the window procedure passes its own, which hands every message it does
// not take over to MainWindowProc.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
bool StartMainWindow(HINSTANCE instance, int showCommand, HACCEL& hAccelTable, WNDPROC windowProc = MainWindowProc);
ATOM RegisterMainWindowClass(HINSTANCE instance, WNDPROC windowProc = MainWindowProc);
bool CreateMainWindow(HINSTANCE instance, int showCommand);
bool StoreMouseState(HWND window, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// --- Surfaces and drawing kit ---
HDC CreateSurface(HWND window, HBITMAP bitmap);
// A W x H surface that starts as a copy of what the window shows (backBuffer, sceneSurface, ...).
HDC CreateScreenSurface();
HDC LoadImageSurface(const WCHAR* fileName, double width, double height);
bool DestroySurface(HDC& surface);
bool ReplaceObject(HGDIOBJ object, HDC surface);
void SetColor(COLORREF color, HDC surface);
void SetColors(COLORREF color, COLORREF fillColor, HDC surface);
// A solid pen made current on a surface; the one it replaces is deleted.
void UsePen(HDC surface, int width, COLORREF color);
// A picture painted once: loaded at width x height, copied to (x, y) of the target, released.
void StampImage(HDC target, const WCHAR* fileName, int width, int height, int x, int y);
void DrawCircle(HDC surface, int cx, int cy, int r);
void DrawLine(HDC surface, double x1, double y1, double x2, double y2);
// Copies a whole image (its load size) to (x, y) of a surface.
void DrawImage(HDC target, HDC image, int x, int y, int width, int height);
// trunc(v): a real becomes a pixel by truncation toward zero. Values beyond any screen are
// held at +-1e9 first, so that the conversion is always defined (NaN gives 0).
int Trunc(double v);

// --- Frame loop and image buttons ---
enum FrameForm { SleepFirst,
                 SleepLast };

// The loop test: true when Escape is down or was pressed since the last test, or quitRequested.
bool LoopShouldEnd();
bool IsMouseOver(int x, int y, int width, int height);
void WaitForRelease(MSG& msg, HACCEL hAccelTable);
void FinishFrame(MSG& msg, HACCEL hAccelTable, DWORD delay, FrameForm form);
// One pass of a waiting pump: wait for a message, then translate and dispatch it.
void PumpOneMessage(MSG& msg, HACCEL hAccelTable);

// The frame of an image button of width x height at (x, y) on backBuffer, in the pen and brush
// current there: 3 px wide around a button under the pointer, 1 px otherwise.
void DrawButtonFrame(int x, int y, int width, int height, bool hover);
// The frame and hit test of an image button. On a press it runs the pressed look (if any), waits
// for the release and returns true: the caller applies the effect and then copies the face, so a
// face that shows state already shows the new one.
bool ImageButtonPressed(int x, int y, int width, int height, MSG& msg, HACCEL hAccelTable,
                        void (*pressedLook)(int x, int y) = nullptr);
// The start/pause button's usual pressed look: its face blank and the frame shown at once.
void BlankFaceOnScreen(int x, int y);
// The start/pause button (150 x 50): shows startFace while paused, pauseFace while running, and
// flips paused on a press.
void StartPauseButton(bool& paused, HDC startFace, HDC pauseFace, int x, int y, MSG& msg, HACCEL hAccelTable,
                      void (*pressedLook)(int x, int y) = BlankFaceOnScreen);
// The exit button (150 x 50): true when pressed; the caller leaves its loop at once.
bool ExitButton(HDC face, int x, int y, MSG& msg, HACCEL hAccelTable);
// A covered area: a press inside it (no frame) waits for the release and returns true.
bool AreaClicked(int x, int y, int width, int height, MSG& msg, HACCEL hAccelTable);
// A white panel with a black outline over (left, top, right, bottom), with the caption on it.
void DrawCover(int left, int top, int right, int bottom, HDC caption, int captionX, int captionY);

// The minus and plus buttons (50 x 50) at (barOffset + 381, H - 55) and (barOffset + 581, H - 55),
// framed in the pen and brush current on backBuffer and stepping as steps.h says; true when
// either was pressed.
bool MinusPlusButtons(double& value, const StepSettings& settings, HDC minusFace, HDC plusFace, int barOffset,
                      MSG& msg, HACCEL hAccelTable);

// A slider: a 16 x 16 thumb on a track picture. A press on the thumb starts a drag, drawn straight
// onto the window while it lasts (track, white thumb with a black outline, readout, extra
// drawing); then the track, the thumb (in the pen and brush current on backBuffer) and the
// readout go into the frame.
struct SliderSettings;
// The standard rule: the thumb's left edge at origin + k*value, k = 160*divisor/100 pixels per
// unit; the pointer gives n = (mouseX - grab - origin)*100/160 and value = n/divisor, held at the
// maximum, and the minimum when it comes out 0 or less.
double LinearThumbLeft(const SliderSettings& slider, double value);
double LinearValueAt(const SliderSettings& slider, int pointerX);
struct SliderTrack {
    HDC picture;
    int x, y, width, height;
};
struct SliderSettings {
    SliderTrack track;
    int origin;  // the thumb's left edge at value 0
    int thumbTop;
    double divisor = 0;  // the standard rule's scale
    int grab = 0;        // 0: the thumb's left edge follows the pointer; 8: its centre does
    double maximum = 0;
    double minimum = 0;
    double (*thumbLeft)(const SliderSettings& slider, double value) = LinearThumbLeft;
    double (*valueAt)(const SliderSettings& slider, int pointerX) = LinearValueAt;
    void (*readout)(HDC target, double value) = nullptr;  // drawn after the thumb, on screen and frame
    void (*whileDragging)(double value) = nullptr;        // more drawing in each pass of a drag
};
// The speed slider of the bottom bar: track (143 x 50) at (barOffset + 435, H - 55), thumb from
// barOffset + 442 at H - 22, the standard rule with the given scale.
SliderSettings SpeedSlider(HDC track, int barOffset, double divisor, int grab, double maximum);
// True when the thumb was dragged.
bool DragSlider(double& value, const SliderSettings& slider, MSG& msg, HACCEL hAccelTable);
