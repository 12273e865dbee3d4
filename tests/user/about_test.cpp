// The modal About box: each way of closing it gives its result, the owner sees no mouse
// message meanwhile, the pixels under the box come back and no drawing object is left over.
#include "fixture.h"

#include "../../platform/gdi/damage.h"
#include "../../platform/user/about_box.h"

namespace {

using qp::InputEvent;
using qp::user::AboutBox;

// One way of closing the box: the events fed while it is open, whether the owner is destroyed from
// inside the box, and the value DialogBoxParamW must return.
struct AboutCase {
    const char* name;
    std::vector<InputEvent> (*events)();  // fed while the box is open
    bool destroyOwner;
    INT_PTR result;
};

// Lets googletest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const AboutCase& c, std::ostream* out)
{
    *out << c.name;
}

InputEvent Key(int vk, char32_t ch = 0, bool alt = false, InputEvent::Type type = InputEvent::KeyDown)
{
    InputEvent e;
    e.type = type;
    e.vk = vk;
    e.ch = ch;
    e.alt = alt;
    return e;
}

InputEvent Mouse(InputEvent::Type type, int x, int y)
{
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

// Move, press and release at the rectangle's centre, found by integer division; for example, {300,
// 300, 302, 302} gives (301, 301).
std::vector<InputEvent> Click(const RECT& r)
{
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    return {Mouse(InputEvent::MouseMove, x, y), Mouse(InputEvent::MouseDown, x, y), Mouse(InputEvent::MouseUp, x, y)};
}

// The dialog procedure is a plain function with no access to the fixture, so each test sets these
// before opening the box and reads them back afterwards.
const AboutCase* current = nullptr;
HWND owner = nullptr;
std::vector<Received> dialogReceived;
bool boxWasShown = false;

// Scales the low byte of 37x + 11y by 0x010203 so that neighbouring pixels differ; for example,
// (1, 0) gives 37 * 0x010203 = 0x254A6F, so any drawing over the pattern shows up as a change.
uint32_t Pattern(int x, int y)
{
    return static_cast<uint32_t>((x * 37 + y * 11) & 0xFF) * 0x010203u;
}

qp::Bitmap& Pixels(HWND window)
{
    return *qp::LookupDc(GetDC(window))->bitmap;
}

// Runs while the box is still open: more than nine tenths of the box's pixels must differ from the
// pattern, so a 200 x 100 box needs more than 18000 changed pixels.
bool BoxShown()
{
    const qp::Bitmap& pixels = Pixels(owner);
    const RECT& box = AboutBox().box;
    int differing = 0, all = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x, ++all)
            differing += pixels.Row(y)[x] != Pattern(x, y);
    // The default button's dark frame is where the layout puts the OK button.
    return differing > all * 9 / 10 && pixels.Row(AboutBox().ok.top)[AboutBox().ok.left] == 0;
}

// Records every message. On WM_INITDIALOG it replays the current case's events and may destroy the
// owner. Only an OK or Cancel command ends the box, and it samples the screen first, because once
// the box is gone the pixels under it come back.
INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    dialogReceived.push_back({message, wParam, lParam});
    if (message == WM_INITDIALOG) {
        for (const InputEvent& e : current->events())
            qp::user::TranslateInput(e);
        if (current->destroyOwner)
            DestroyWindow(owner);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        boxWasShown = BoxShown();
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class AboutBoxTest : public WindowTest, public testing::WithParamInterface<AboutCase> {};

TEST_P(AboutBoxTest, ClosesWithItsResultAndRestoresThePixels)
{
    const AboutCase& c = GetParam();
    current = &c;
    owner = window;
    dialogReceived.clear();
    boxWasShown = false;
    qp::Bitmap& pixels = Pixels(window);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.Row(y)[x] = Pattern(x, y);
    qp::TouchBox(pixels, 0, 0, pixels.width - 1, pixels.height - 1);
    const std::vector<uint32_t> before(pixels.pixels.begin(), pixels.pixels.end());
    size_t objects = qp::LiveObjectCount();

    // Template 103 with 1234 as the init value, which must arrive as the lParam of the first
    // message.
    INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(103), window, TestDialogProc, 1234);

    EXPECT_EQ(result, c.result);
    ASSERT_FALSE(dialogReceived.empty());
    EXPECT_EQ(dialogReceived[0], (Received{WM_INITDIALOG, 0, 1234}));
    // Destroying the owner ends the box without an OK or Cancel command, so boxWasShown is never
    // set in that case.
    if (!c.destroyOwner) {
        EXPECT_TRUE(boxWasShown);
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), pixels.pixels.begin())) << "the pixels under the box were not restored";
    EXPECT_EQ(qp::LiveObjectCount(), objects);
    // received holds the owner's messages; the range covers the client mouse messages from move to
    // middle double-click.
    for (const Received& r : received)
        EXPECT_FALSE(r.message >= WM_MOUSEMOVE && r.message <= WM_MBUTTONDBLCLK) << "owner got mouse message " << r.message;
    EXPECT_EQ(IsWindow(window) == FALSE, c.destroyOwner);
}

InputEvent Close()
{
    InputEvent e;
    e.type = InputEvent::Close;
    return e;
}

// The events are made when the box opens: its geometry is measured with the dialog font.
const AboutCase cases[] = {
    {"Enter", [] { return std::vector{Key(VK_RETURN, U'\r')}; }, false, IDOK},
    {"Escape", [] { return std::vector{Key(VK_ESCAPE, 0x1B)}; }, false, IDCANCEL},
    {"OkClick", [] { return Click(AboutBox().ok); }, false, IDOK},
    {"OkReleasedOutside",
     [] {
         // The press lands inside OK, but the release lands 20 px above and to the left of it, so
         // OK does not fire; the Escape that follows is what closes the box.
         const RECT& ok = AboutBox().ok;
         return std::vector{Mouse(InputEvent::MouseDown, ok.left + 2, ok.top + 2),
                            Mouse(InputEvent::MouseUp, ok.left - 20, ok.top - 20), Key(VK_ESCAPE, 0x1B)};
     },
     false, IDCANCEL},
    {"CloseBoxClick", [] { return Click(AboutBox().closeBox); }, false, IDCANCEL},
    {"CloseRequest", [] { return std::vector{Close()}; }, false, IDCANCEL},
    {"AltF4", [] { return std::vector{Key(VK_MENU, 0, true), Key(VK_F4, 0, true)}; }, false, IDCANCEL},
    {"ClickOutsideThenEnter",
     [] {
         // A click at (301, 301) is swallowed while the box is modal; the box stays open until
         // Enter.
         std::vector<InputEvent> events = Click({300, 300, 302, 302});
         events.push_back(Key(VK_RETURN, U'\r'));
         return events;
     },
     false, IDOK},
    {"OwnerDestroyed", [] { return std::vector<InputEvent>{}; }, true, 0},
};

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Closing, AboutBoxTest, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first GetAsyncKeyState call clears the pressed-since-last-call bit. The Escape case
// (cases[1]) then closes the box, and the bit must still be set afterwards.
TEST_F(WindowTest, EscapeThatClosedTheBoxStaysPressedForTheLoopTest)
{
    current = &cases[1];
    owner = window;
    GetAsyncKeyState(VK_ESCAPE);
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(103), window, TestDialogProc, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 1, 1);
}

TEST_F(WindowTest, OnlyTheAboutTemplateOpens)
{
    // Template 104 is refused with -1, and so is template 103 opened with no owner.
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(104), window, TestDialogProc, 0), -1);
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(103), nullptr, TestDialogProc, 0), -1);
}

}  // namespace
