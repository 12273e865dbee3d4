// Qorin2: the polarization of a transverse wave in three scenes, linear, circular and
// elliptical. The entry creates the screen-sized surfaces and runs one scene after another,
// as sceneNumber says, until a scene ends without choosing the next one. Here too the frame the
// scenes share: their images, the white page with its title, the copy that later erases the
// traces, the exit button, the three scene buttons down the left edge (the running scene's one
// grey and inert) and start/pause at the bottom.
#include "Qorin2.h"
#include "rules.h"

static const COLORREF grey = RGB(150, 150, 150);

int sceneNumber = 2;
HDC sceneSurface;
HDC sceneBackdrop;

SceneImages LoadSceneImages()
{
    SceneImages images;
    images.dc_X = LoadImageSurface(L"X.bmp", 40, 40);
    images.dc_Y = LoadImageSurface(L"Y.bmp", 40, 40);
    images.dc_k = LoadImageSurface(L"k2.bmp", 40, 40);
    images.dc_2 = LoadImageSurface(L"2.bmp", 180, 100);
    images.dc_3 = LoadImageSurface(L"3.bmp", 180, 100);
    images.dc_4 = LoadImageSurface(L"4.bmp", 180, 100);
    images.dc_e = LoadImageSurface(L"ex.bmp", 150, 50);
    images.dc_s = LoadImageSurface(L"s.bmp", 150, 50);
    images.dc_p = LoadImageSurface(L"p.bmp", 150, 50);
    return images;
}

void DestroySceneImages(SceneImages& images)
{
    DestroySurface(images.dc_X);
    DestroySurface(images.dc_Y);
    DestroySurface(images.dc_k);
    DestroySurface(images.dc_2);
    DestroySurface(images.dc_3);
    DestroySurface(images.dc_4);
    DestroySurface(images.dc_e);
    DestroySurface(images.dc_s);
    DestroySurface(images.dc_p);
}

double SceneAmplitude()
{
    return SceneAmplitude(screenHeight);
}

void StartScenePage(const WCHAR* titleFile)
{
    SetColor(white, sceneSurface);
    Rectangle(sceneSurface, 0, 0, screenWidth, screenHeight);
    StampImage(sceneSurface, titleFile, 600, 80, 10, 10);
}

void FinishSceneStart()
{
    quitRequested = false;
    BitBlt(sceneBackdrop, 0, 0, screenWidth, screenHeight, sceneSurface, 0, 0, SRCCOPY);
}

bool OpenFrame(const SceneImages& images, MSG* msg, HACCEL* hAccelTable)
{
    BitBlt(backBuffer, 0, 0, screenWidth, screenHeight, sceneSurface, 0, 0, SRCCOPY);
    SetColor(black, backBuffer);
    return !ExitButton(images.dc_e, screenWidth - 171, 10, *msg, *hAccelTable);
}

void CloseFrame(int scene, const SceneImages& images, bool& paused, DWORD delay, MSG* msg, HACCEL* hAccelTable)
{
    const HDC faces[3] = {images.dc_2, images.dc_3, images.dc_4};
    for (int row = 0; row < 3; ++row) {
        const int buttonScene = row + 2, y = 110 + 110 * row;
        if (buttonScene == scene) {
            // The running scene's button: the 3-px frame in grey, never hit-tested.
            SetColor(grey, backBuffer);
            DrawButtonFrame(10, y, 180, 100, true);
        } else {
            SetColor(black, backBuffer);
            if (ImageButtonPressed(10, y, 180, 100, *msg, *hAccelTable)) {
                sceneNumber = buttonScene;
                quitRequested = true;
            }
        }
        DrawImage(backBuffer, faces[row], 10, y, 180, 100);
    }

    SetColor(black, backBuffer);
    StartPauseButton(paused, images.dc_s, images.dc_p, 11, screenHeight - 55, *msg, *hAccelTable);

    BitBlt(screenDC, 0, 0, screenWidth, screenHeight, backBuffer, 0, 0, SRCCOPY);
    FinishFrame(*msg, *hAccelTable, delay, SleepFirst);
}

int APIENTRY wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand)
{
    HACCEL hAccelTable;
    if (!StartMainWindow(instance, showCommand, hAccelTable))
        return 0;
    sceneSurface = CreateScreenSurface();
    sceneBackdrop = CreateScreenSurface();
    backBuffer = CreateScreenSurface();
    MSG msg = {};

    // A scene button may have been pressed while the window was being destroyed; no further
    // scene is started on a window that is gone, since it would clear quitRequested and run on.
    while (sceneNumber > 0 && IsWindow(mainWindow)) {
        switch (sceneNumber) {
        case 2:
            RunLinearScene(&msg, &hAccelTable);
            break;
        case 3:
            RunCircularScene(&msg, &hAccelTable);
            break;
        case 4:
            RunEllipticalScene(&msg, &hAccelTable);
            break;
        default:
            sceneNumber = 0;
            break;
        }
    }
    return (int)msg.wParam;
}
