// Qorin6: reflection and transmission of a light wave at the boundary between vacuum and a
// medium of adjustable refractive index. The entry creates the two screen-sized surfaces and
// runs one scene after another as sceneNumber says; a scene's end with sceneNumber 0 ends it.
// Both scenes share the frame loop here: the exit and scene-switch buttons, the index and speed
// sliders, minus, plus and start/pause; each scene brings its own files, boxes and waves.
#include "Qorin6.h"
#include "rules.h"

int sceneNumber = 1;
HDC sceneSurface;

namespace {

const COLORREF switchBoxGrey = RGB(100, 100, 100);
const COLORREF readoutColour = RGB(50, 100, 100);
// Added to the x of the bottom controls.
const int barOffset = -190;

struct SceneLook {
    int scene;           // 1 or 2
    const WCHAR* file1;  // dc_1: button to scene 2 in scene 1, title of scene 2 in scene 2
    const WCHAR* file2;  // dc_2: title of scene 1 in scene 1, button to scene 1 in scene 2
    const WCHAR* fileTop;
    void (*drawBoxes)(HDC target, double A);
    bool mediumOnLeft;
    double (*transmission)(double indexExcess);
    void (*drawWaves)(double A, double n, double t, double transmission, double reflection);
};

// Normal incidence from index n into 1, and from 1 into n.
double OutOfMediumTransmission(double indexExcess) { return (indexExcess + 1) * 2 / (indexExcess + 2); }
double IntoMediumTransmission(double indexExcess) { return 2 / (indexExcess + 2); }

const SceneLook mediumToVacuum = {1, L"11.bmp", L"2.bmp", L"top1.bmp", DrawMediumVacuumBoxes,
                                  true, OutOfMediumTransmission, DrawMediumToVacuumWaves};
const SceneLook vacuumToMedium = {2, L"1.bmp", L"22.bmp", L"top2.bmp", DrawVacuumMediumBoxes,
                                  false, IntoMediumTransmission, DrawVacuumToMediumWaves};

struct SceneImages {
    HDC dc_1, dc_2, dc_s, dc_p, dc_e, dc_pl, dc_min, dc_scr, dc_scr1, dc_top;
};

SceneImages LoadSceneImages(const SceneLook& look)
{
    SceneImages images;
    images.dc_1 = LoadImageSurface(look.file1, 200, 50);
    images.dc_2 = LoadImageSurface(look.file2, 200, 50);
    images.dc_s = LoadImageSurface(L"s.bmp", 150, 50);
    images.dc_p = LoadImageSurface(L"p.bmp", 150, 50);
    images.dc_e = LoadImageSurface(L"e.bmp", 150, 50);
    images.dc_pl = LoadImageSurface(L"+.bmp", 50, 50);
    images.dc_min = LoadImageSurface(L"-.bmp", 50, 50);
    images.dc_scr = LoadImageSurface(L"scr.bmp", 143, 50);
    images.dc_scr1 = LoadImageSurface(L"scr1.bmp", 347, 50);
    images.dc_top = LoadImageSurface(look.fileTop, 600, 80);
    return images;
}

void DestroySceneImages(SceneImages& images)
{
    DestroySurface(images.dc_1);
    DestroySurface(images.dc_2);
    DestroySurface(images.dc_s);
    DestroySurface(images.dc_p);
    DestroySurface(images.dc_e);
    DestroySurface(images.dc_pl);
    DestroySurface(images.dc_min);
    DestroySurface(images.dc_scr);
    DestroySurface(images.dc_scr1);
    DestroySurface(images.dc_top);
}

void PaintSceneSurface(const SceneLook& look, HDC dc_top, double A)
{
    const int W = screenWidth, H = screenHeight;
    SetColor(white, sceneSurface);
    Rectangle(sceneSurface, 0, 0, W, H);
    DrawImage(sceneSurface, dc_top, 10, 0, 600, 80);
    look.drawBoxes(sceneSurface, A);
    // The labels stand just below the boxes, each under its own region.
    const int labelY = Trunc(2 * A + 180);
    StampImage(sceneSurface, L"sred.bmp", 200, 50, look.mediumOnLeft ? W / 2 - 250 : W / 2 + 50, labelY);
    StampImage(sceneSurface, L"vak.bmp", 200, 50, look.mediumOnLeft ? W / 2 + 50 : W / 2 - 250, labelY);
    // The frame around the index slider and its readout.
    SetColors(black, white, sceneSurface);
    Rectangle(sceneSurface, 11, H - 120, 442, H - 60);
}

// The index slider sets indexExcess = n - 1 in steps of 0.05; the thumb's centre follows the
// pointer, 800/7 pixels per unit, so n = 1 to 2 spans about 114 pixels.
double IndexThumbLeft(const SliderSettings& slider, double indexExcess)
{
    return slider.origin + indexExcess / 7 * 800;
}

double IndexAt(const SliderSettings& slider, int pointerX)
{
    return IndexExcessAtThumb(pointerX - 8 - slider.origin);
}

void IndexReadout(HDC target, double indexExcess)
{
    DrawIndexReadout(target, barOffset + 550, screenHeight - 115, indexExcess, readoutColour);
}

void RunScene(const SceneLook& look, MSG& msg, HACCEL hAccelTable)
{
    const int W = screenWidth, H = screenHeight;
    quitRequested = false;
    // From here on the end of the scene ends the program, unless a switch button says otherwise.
    sceneNumber = 0;
    SceneImages images = LoadSceneImages(look);

    double phase = 0;
    double speed = 0.06;
    bool paused = true;
    const double waveScale = (H - 190) / 4;

    PaintSceneSurface(look, images.dc_top, waveScale);
    double indexExcess = 0.7;

    // Scene 1's slot at (W - 210, H - 120), scene 2's at (W - 210, H - 60): the running scene's
    // slot shows its title in a grey box, the other is the button to the other scene.
    const bool first = look.scene == 1;
    HDC switchFace = first ? images.dc_1 : images.dc_2;
    HDC titleFace = first ? images.dc_2 : images.dc_1;
    const int switchY = first ? H - 60 : H - 120;
    const int titleY = first ? H - 120 : H - 60;
    const int otherScene = first ? 2 : 1;

    const SliderSettings indexSlider{.track = {images.dc_scr1, 12, H - 115, 347, 50},
                                     .origin = barOffset + 412,
                                     .thumbTop = H - 82,
                                     .thumbLeft = IndexThumbLeft,
                                     .valueAt = IndexAt,
                                     .readout = IndexReadout};
    // Speed from 0.01 to 0.7 in steps of 0.01, 0.001 at the far left; the pointer stands for the
    // thumb's centre.
    const SliderSettings speedSlider = SpeedSlider(images.dc_scr, barOffset, 100, 8, 0.7);
    const StepSettings speedSteps{.step = 0.01, .lowerAbove = 0.01, .minimum = 0.001, .maximum = 0.7};

    while (!LoopShouldEnd()) {
        const double transmission = look.transmission(indexExcess);
        const double reflection = indexExcess / (indexExcess + 2);

        BitBlt(backBuffer, 0, 0, W, H, sceneSurface, 0, 0, SRCCOPY);

        SetColor(black, backBuffer);
        if (ExitButton(images.dc_e, W - 171, 10, msg, hAccelTable))
            break;

        look.drawWaves(waveScale, indexExcess + 1, phase, transmission, reflection);

        // The switch takes effect after this frame: the loop test then sees quitRequested.
        SetColor(black, backBuffer);
        if (ImageButtonPressed(W - 210, switchY, 200, 50, msg, hAccelTable)) {
            sceneNumber = otherScene;
            quitRequested = true;
        }
        DrawImage(backBuffer, switchFace, W - 210, switchY, 200, 50);
        SetColor(switchBoxGrey, backBuffer);
        DrawButtonFrame(W - 210, titleY, 200, 50, true);
        DrawImage(backBuffer, titleFace, W - 210, titleY, 200, 50);
        DrawImage(backBuffer, titleFace, W / 2 - 100, 100, 200, 50);

        SetColor(black, backBuffer);
        DragSlider(indexExcess, indexSlider, msg, hAccelTable);

        SetColor(black, backBuffer);
        MinusPlusButtons(speed, speedSteps, images.dc_min, images.dc_pl, barOffset, msg, hAccelTable);
        DragSlider(speed, speedSlider, msg, hAccelTable);

        SetColor(black, backBuffer);
        StartPauseButton(paused, images.dc_s, images.dc_p, barOffset + 201, H - 55, msg, hAccelTable);

        if (!paused)
            phase = phase - speed / 2;

        BitBlt(screenDC, 0, 0, W, H, backBuffer, 0, 0, SRCCOPY);
        FinishFrame(msg, hAccelTable, 10, SleepFirst);
    }

    DestroySceneImages(images);
}

}  // namespace

void RunMediumToVacuumScene(MSG& msg, HACCEL hAccelTable) { RunScene(mediumToVacuum, msg, hAccelTable); }

void RunVacuumToMediumScene(MSG& msg, HACCEL hAccelTable) { RunScene(vacuumToMedium, msg, hAccelTable); }

int APIENTRY wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand)
{
    HACCEL hAccelTable;
    if (!StartMainWindow(instance, showCommand, hAccelTable))
        return 0;
    sceneSurface = CreateScreenSurface();
    backBuffer = CreateScreenSurface();
    MSG msg = {};

    // A switch back to scene 1 runs it at the next pass. A window destroyed while a switch
    // button was held, or in the frame that switched, leaves nothing to show the next scene on.
    while (sceneNumber > 0 && IsWindow(mainWindow)) {
        if (sceneNumber == 1)
            RunMediumToVacuumScene(msg, hAccelTable);
        if (sceneNumber == 2 && IsWindow(mainWindow))
            RunVacuumToMediumScene(msg, hAccelTable);
    }
    return (int)msg.wParam;
}
