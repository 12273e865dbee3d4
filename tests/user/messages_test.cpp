// Input to messages: what each backend event queues, the accelerators, the key state that
// GetAsyncKeyState reports, and the close chain that ends in WM_DESTROY.
#include "fixture.h"

#include "../../platform/backends/keys.h"

namespace {

using qp::InputEvent;

// Bit 29 of a key message's lParam, the context bit that is set while ALT is held; the cases below
// OR it into the lParam they expect for each ALT message.
constexpr LPARAM alt = LPARAM(1) << 29;
// Bits 30 and 31 together mark a release: the key was down before and is now going up. A held
// key's repeat sets only bit 30, as the "held key repeats" case shows.
constexpr LPARAM released = (LPARAM(1) << 30) | (LPARAM(1) << 31);

// In the cases below, buttons 0, 1 and 2 give the left, right and middle messages, and button 3 is
// expected to queue nothing. Fields not set here keep InputEvent's defaults.
InputEvent Mouse(InputEvent::Type type, int button, int x, int y, bool shift = false, bool ctrl = false)
{
    InputEvent e;
    e.type = type;
    e.button = button;
    e.x = x;
    e.y = y;
    e.shift = shift;
    e.ctrl = ctrl;
    return e;
}

// ch is the character the backend attaches to a key-down, 0 for none. withAlt marks ALT as held at
// that moment, which is what turns the expected messages into their WM_SYS forms.
InputEvent Key(InputEvent::Type type, int vk, char32_t ch = 0, bool withAlt = false)
{
    InputEvent e;
    e.type = type;
    e.vk = vk;
    e.ch = ch;
    e.alt = withAlt;
    return e;
}

// ch is a whole code point, so a character above 0xFFFF is expected to arrive as two WM_CHAR
// messages.
InputEvent Text(char32_t ch)
{
    InputEvent e;
    e.type = InputEvent::Text;
    e.ch = ch;
    return e;
}

// Expected to queue WM_CLOSE with wParam and lParam both 0.
InputEvent Close()
{
    InputEvent e;
    e.type = InputEvent::Close;
    return e;
}

// Received::text stays empty in these rows because the test compares only message, wParam and
// lParam.
struct TranslationCase {
    const char* name;
    std::vector<InputEvent> events;
    std::vector<Received> messages;
};

// gtest calls this to print a failing parameter; printing only the name keeps the output readable
// instead of dumping the vectors' bytes.
void PrintTo(const TranslationCase& c, std::ostream* out)
{
    *out << c.name;
}

const InputEvent::Type move = InputEvent::MouseMove, down = InputEvent::MouseDown, up = InputEvent::MouseUp;
const InputEvent::Type keyDown = InputEvent::KeyDown, keyUp = InputEvent::KeyUp;

// Each mouse wParam carries the buttons still down after its event: pressing right then middle
// gives MK_RBUTTON|MK_MBUTTON, and releasing right leaves MK_MBUTTON. U+1F600 minus 0x10000 is
// 0xF600, which splits into the surrogates 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00. A
// key-down's lParam of 1 is its repeat count.
const TranslationCase translations[] = {
    {"move", {Mouse(move, 0, 10, 20)}, {{WM_MOUSEMOVE, 0, MAKELPARAM(10, 20)}}},
    {"left press and release", {Mouse(down, 0, 5, 6), Mouse(up, 0, 5, 7)},
     {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6)}, {WM_LBUTTONUP, 0, MAKELPARAM(5, 7)}}},
    {"left press with Shift and Ctrl", {Mouse(down, 0, 1, 2, true, true)},
     {{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT | MK_CONTROL, MAKELPARAM(1, 2)}}},
    {"right and middle buttons", {Mouse(down, 1, 3, 4), Mouse(down, 2, 3, 4), Mouse(up, 1, 3, 4), Mouse(up, 2, 3, 4)},
     {{WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 4)},
      {WM_MBUTTONDOWN, MK_RBUTTON | MK_MBUTTON, MAKELPARAM(3, 4)},
      {WM_RBUTTONUP, MK_MBUTTON, MAKELPARAM(3, 4)},
      {WM_MBUTTONUP, 0, MAKELPARAM(3, 4)}}},
    {"move with the left button held", {Mouse(down, 0, 1, 1), Mouse(move, 0, 2, 2)},
     {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)}, {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2, 2)}}},
    {"two clicks stay plain presses", {Mouse(down, 0, 9, 9), Mouse(up, 0, 9, 9), Mouse(down, 0, 9, 9)},
     {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(9, 9)},
      {WM_LBUTTONUP, 0, MAKELPARAM(9, 9)},
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(9, 9)}}},
    {"largest coordinates", {Mouse(move, 0, 65535, 40000)}, {{WM_MOUSEMOVE, 0, MAKELPARAM(65535, 40000)}}},
    {"letter key with its character", {Key(keyDown, 'A', U'a'), Key(keyUp, 'A')},
     {{WM_KEYDOWN, 'A', 1}, {WM_CHAR, 'a', 1}, {WM_KEYUP, 'A', 1 | released}}},
    {"held key repeats", {Key(keyDown, VK_SPACE), Key(keyDown, VK_SPACE)},
     {{WM_KEYDOWN, VK_SPACE, 1}, {WM_KEYDOWN, VK_SPACE, 1 | (LPARAM(1) << 30)}}},
    {"ALT with '?'",
     {Key(keyDown, VK_MENU, 0, true), Key(keyDown, qp::VK_OEM_2, U'?', true), Key(keyUp, qp::VK_OEM_2, 0, true),
      Key(keyUp, VK_MENU)},
     {{WM_SYSKEYDOWN, VK_MENU, 1 | alt},
      {WM_SYSKEYDOWN, qp::VK_OEM_2, 1 | alt},
      {WM_SYSCHAR, '?', 1 | alt},
      {WM_SYSKEYUP, qp::VK_OEM_2, 1 | alt | released},
      {WM_SYSKEYUP, VK_MENU, 1 | released}}},
    {"ALT+F4", {Key(keyDown, VK_F4, 0, true)}, {{WM_SYSKEYDOWN, VK_F4, 1 | alt}}},
    {"typed text, outside the 16-bit range as a pair", {Text(U'ж'), Text(U'\U0001F600')},
     {{WM_CHAR, 0x436, 1}, {WM_CHAR, 0xD83D, 1}, {WM_CHAR, 0xDE00, 1}}},
    {"close request", {Close()}, {{WM_CLOSE, 0, 0}}},
    {"unknown key and button are ignored", {Key(keyDown, 0), Key(keyDown, 300), Mouse(down, 3, 1, 1)}, {}},
};

// Each case runs with WindowTest's fresh window and key state, so a button or key left down by one
// case cannot change the wParam or repeat bits of the next.
class Translation : public WindowTest, public testing::WithParamInterface<TranslationCase> {};

TEST_P(Translation, QueuesTheMessagesOfTheEvents)
{
    // Nothing is dispatched here, so RecordingProc sees nothing and the queue alone holds the
    // result.
    for (const InputEvent& e : GetParam().events)
        qp::user::TranslateInput(e);
    std::vector<Received> got;
    for (const MSG& msg : Drain()) {
        // Each queued message must name the fixture's window, the only window that exists.
        EXPECT_EQ(msg.hwnd, window) << "message " << msg.message;
        got.push_back({msg.message, msg.wParam, msg.lParam});
    }
    // The sizes are asserted first so that the index loop below never reads past either vector.
    ASSERT_EQ(got.size(), GetParam().messages.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].message, GetParam().messages[i].message) << "message " << i;
        EXPECT_EQ(got[i].wParam, GetParam().messages[i].wParam) << "message " << i;
        EXPECT_EQ(got[i].lParam, GetParam().messages[i].lParam) << "message " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Input, Translation, testing::ValuesIn(translations),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

struct AcceleratorCase {
    UINT message;
    WPARAM character;
    LPARAM lParam;
    bool matches;
};

TEST_F(WindowTest, AcceleratorsMatchTheAltCharactersOnly)
{
    // Only WM_SYSCHAR with '?' or '/' is expected to match. The same characters as WM_CHAR,
    // another ALT character, and key-down messages carrying either code all pass through.
    const AcceleratorCase cases[] = {
        {WM_SYSCHAR, '?', 1 | alt, true},  {WM_SYSCHAR, '/', 1 | alt, true},
        {WM_CHAR, '?', 1, false},          {WM_CHAR, '/', 1, false},
        {WM_SYSCHAR, 'x', 1 | alt, false}, {WM_SYSKEYDOWN, qp::VK_OEM_2, 1 | alt, false},
        {WM_SYSKEYDOWN, '?', 1 | alt, false},
    };
    // GetModuleHandleW(nullptr) names the test executable, so the table is read from its own
    // resources.
    HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(109));
    ASSERT_NE(table, nullptr);
    for (const AcceleratorCase& c : cases) {
        // Cleared for each case, so the comparison sees only what that one translation sent.
        received.clear();
        MSG msg{window, c.message, c.character, c.lParam, 0, {}};
        EXPECT_EQ(TranslateAcceleratorW(window, table, &msg), c.matches ? 1 : 0) << c.message << " " << c.character;
        std::vector<Received> expected;
        if (c.matches)
            expected.push_back({WM_COMMAND, MAKEWPARAM(104, 1), 0});
        EXPECT_EQ(received, expected) << c.message << " " << c.character;
    }
    MSG msg{window, WM_SYSCHAR, '?', 1 | alt, 0, {}};
    // A null table, and below a destroyed window, both give 0 without sending anything.
    EXPECT_EQ(TranslateAcceleratorW(window, nullptr, &msg), 0);
    DestroyWindow(window);
    EXPECT_EQ(TranslateAcceleratorW(window, table, &msg), 0);
}

TEST_F(WindowTest, KeyStateReportsDownAndPressedSinceTheLastPoll)
{
    // GetAsyncKeyState returns a signed SHORT; the cast lets the expected values be written as
    // 0x8001. Bit 15 means the key is down, and bit 0 means it was pressed since the previous
    // poll.
    auto poll = [](int vk) { return static_cast<uint16_t>(GetAsyncKeyState(vk)); };
    qp::user::TranslateInput(Key(keyDown, VK_ESCAPE, 0x1B));
    EXPECT_EQ(poll(VK_ESCAPE), 0x8001);
    EXPECT_EQ(poll(VK_SPACE), 0);
    EXPECT_EQ(poll(VK_ESCAPE), 0x8000) << "the pressed bit is cleared by the poll";
    qp::user::TranslateInput(Key(keyUp, VK_ESCAPE));
    EXPECT_EQ(poll(VK_ESCAPE), 0);

    // A tap between two polls is still seen once, as pressed but no longer down.
    qp::user::TranslateInput(Key(keyDown, VK_ESCAPE, 0x1B));
    qp::user::TranslateInput(Key(keyUp, VK_ESCAPE));
    // The key-up has cleared the down bit, but the press still counts once because no poll
    // happened between the two events.
    EXPECT_EQ(poll(VK_ESCAPE), 0x0001);
    EXPECT_EQ(poll(VK_ESCAPE), 0);

    // Spinning on a held key (the freeze) keeps seeing it down until its release arrives.
    qp::user::TranslateInput(Key(keyDown, VK_SPACE, U' '));
    EXPECT_EQ(poll(VK_SPACE), 0x8001);
    EXPECT_EQ(poll(VK_SPACE), 0x8000);
    // Repeated polls keep reporting the key as down; only the key-up clears it.
    EXPECT_EQ(poll(VK_SPACE), 0x8000);
    qp::user::TranslateInput(Key(keyUp, VK_SPACE));
    EXPECT_EQ(poll(VK_SPACE), 0);
    // The key state is read even while its messages wait in the queue, unread.
    EXPECT_FALSE(Drain().empty());
}

struct CloseCase {
    const char* name;
    std::vector<InputEvent> events;
    bool destroys;
};

TEST_F(WindowTest, CloseRequestsEndInOneDestroy)
{
    // ALT+F4 and the close event are expected to destroy the window. F4 alone and ALT with another
    // key must not.
    const CloseCase cases[] = {
        {"ALT+F4", {Key(keyDown, VK_MENU, 0, true), Key(keyDown, VK_F4, 0, true)}, true},
        {"close event", {Close()}, true},
        {"F4 without ALT", {Key(keyDown, VK_F4)}, false},
        {"ALT+x", {Key(keyDown, VK_MENU, 0, true), Key(keyDown, 'X', U'x', true)}, false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown then SetUp gives each case a new window and cleared key state; on the first
        // pass this replaces the window the fixture made.
        TearDown();
        SetUp();
        for (const InputEvent& e : c.events)
            qp::user::TranslateInput(e);
        // Unlike Drain, this loop translates and dispatches each message, so RecordingProc and
        // DefWindowProcW run and the close chain can go all the way to WM_DESTROY.
        for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        int destroys = static_cast<int>(std::count_if(received.begin(), received.end(),
                                                      [](const Received& r) { return r.message == WM_DESTROY; }));
        // Asking for exactly one WM_DESTROY, not just at least one, also catches a chain that
        // destroys twice.
        EXPECT_EQ(destroys, c.destroys ? 1 : 0);
        // IsWindow returns a BOOL; comparing it with FALSE turns it into a bool for the
        // comparison.
        EXPECT_EQ(IsWindow(window) != FALSE, !c.destroys);
    }
}

TEST_F(WindowTest, MessagesForADestroyedWindowAreDropped)
{
    // Posted while the window was alive; the empty Drain below expects it to be gone with the
    // window.
    PostMessageW(window, WM_MOUSEMOVE, 0, 0);
    DestroyWindow(window);
    received.clear();
    EXPECT_FALSE(PostMessageW(window, WM_MOUSEMOVE, 0, 0));
    qp::user::TranslateInput(Mouse(down, 0, 1, 1));
    EXPECT_TRUE(Drain().empty());
    MSG msg{window, WM_CLOSE, 0, 0, 0, {}};
    // Neither dispatching nor sending to the dead handle may reach RecordingProc; both return 0.
    EXPECT_EQ(DispatchMessageW(&msg), 0);
    EXPECT_EQ(SendMessageW(window, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(received.empty());
    // A second destroy of the same handle fails.
    EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(WindowTest, QueueKeepsOrderPeeksWithoutWaitingAndEndsOnQuit)
{
    MSG msg;
    // An empty queue answers at once: a wait would have let the runner feed a close request.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    PostMessageW(window, WM_COMMAND, 105, 0);
    // The quit is posted after the command, and it must not come out ahead of it.
    PostQuitMessage(3);
    // PM_NOREMOVE leaves the command queued, so GetMessageW below still receives it.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(msg.hwnd, window);
    // GetMessageW returns FALSE for WM_QUIT. The message carries PostQuitMessage's code in wParam
    // and no window.
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(msg.hwnd, nullptr);
    // WM_QUIT has no window to go to, so dispatching it returns 0.
    EXPECT_EQ(DispatchMessageW(&msg), 0);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(WindowTest, GetMessageDoesNotWaitOnceEveryWindowIsGone)
{
    // The quit is posted before the last window goes away.
    PostQuitMessage(7);
    DestroyWindow(window);
    MSG msg;
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
    // Nothing is queued now and nothing could arrive: the quit is reported again, not waited for.
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace
