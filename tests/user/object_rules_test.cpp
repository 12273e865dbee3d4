// Object rules: the registry refuses stale and foreign handles, stock objects survive
// deletion, selected objects cannot be freed, and the count of live objects stays exact
// through the create-select-replace-delete cycles the programs run every frame, with the shell's
// own ReplaceObject and DestroySurface.
#include "../gdi/canvas.h"
#include "shell.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The return converts a qp::GdiObject pointer to the handle type implicitly, so the layer's own
// objects can be passed to the handle-taking calls.
HGDIOBJ Handle(qp::GdiObject* object) { return object; }

// Each call makes a new font, so the frame loop creates one every frame, as it does its pens and
// brushes.
HFONT ArialFont() { return CreateFontW(17, 8, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 1, L"Arial"); }

struct ObjectCase {
    const char* name;
    // The lambdas in kCases capture nothing, so each one converts to this plain function pointer.
    void (*check)();
};

const ObjectCase kCases[] = {
    {"StockDeletionIsNoOp", [] {
         // Comparing the count before and after shows that deleting stock objects frees nothing.
         const size_t before = qp::LiveObjectCount();
         const int stock[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                              WHITE_PEN,   BLACK_PEN,    NULL_PEN,   SYSTEM_FONT, DEFAULT_GUI_FONT};
         const DWORD types[] = {OBJ_BRUSH, OBJ_BRUSH, OBJ_BRUSH, OBJ_BRUSH, OBJ_BRUSH,
                                OBJ_PEN,   OBJ_PEN,   OBJ_PEN,   OBJ_FONT,  OBJ_FONT};
         for (size_t i = 0; i < std::size(stock); ++i) {
             HGDIOBJ object = GetStockObject(stock[i]);
             // Deleting a stock object reports success, but the object stays: its type is
             // unchanged and GetStockObject hands out the same handle again.
             EXPECT_TRUE(DeleteObject(object)) << stock[i];
             EXPECT_EQ(GetObjectType(object), types[i]) << stock[i];
             EXPECT_EQ(GetStockObject(stock[i]), object);
         }
         // A 0x0 compatible bitmap is a shared placeholder. Like a stock object, it survives a
         // delete that reports success.
         HGDIOBJ placeholder = CreateCompatibleBitmap(nullptr, 0, 0);
         EXPECT_TRUE(DeleteObject(placeholder));
         EXPECT_EQ(GetObjectType(placeholder), static_cast<DWORD>(OBJ_BITMAP));
         EXPECT_EQ(GetStockObject(3), nullptr);  // no stock object of that index here
         EXPECT_EQ(qp::LiveObjectCount(), before);
     }},
    {"NewMemoryDcDefaults", [] {
         HDC dc = CreateCompatibleDC(nullptr);
         EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
         EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
         EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
         EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
         // A new memory DC starts with the same placeholder that a 0x0 request returns.
         EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), CreateCompatibleBitmap(dc, 0, 0));
         EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));  // the placeholder's one white pixel
         // Each setter returns the previous value, which shows the defaults: black text, a white
         // background and OPAQUE mode.
         EXPECT_EQ(SetTextColor(dc, kRed), RGB(0, 0, 0));
         EXPECT_EQ(SetBkColor(dc, kRed), RGB(255, 255, 255));
         EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
         // MoveToEx writes the previous position here, which is expected to be the origin on a new
         // DC.
         POINT position{-1, -1};
         MoveToEx(dc, 3, 4, &position);
         EXPECT_EQ(position.x, 0);
         EXPECT_EQ(position.y, 0);
         // Drawing on the shared placeholder must not change it for everyone else.
         Rectangle(dc, -5, -5, 5, 5);
         EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
         DeleteDC(dc);
     }},
    {"EmptyOrAbsurdBitmapSizes", [] {
         HDC dc = CreateCompatibleDC(nullptr);
         const size_t before = qp::LiveObjectCount();
         HBITMAP placeholder = CreateCompatibleBitmap(dc, 0, 0);
         EXPECT_NE(placeholder, nullptr);
         // A zero or negative dimension gives the placeholder, not a new object; the oversized
         // requests below give null. None of them changes the count.
         EXPECT_EQ(CreateCompatibleBitmap(dc, -3, 5), placeholder);
         EXPECT_EQ(CreateCompatibleBitmap(dc, 5, 0), placeholder);
         // Even with a height of 1, a width of 32769 is refused, and so is 32768x16384.
         EXPECT_EQ(CreateCompatibleBitmap(dc, (1 << 15) + 1, 1), nullptr);
         EXPECT_EQ(CreateCompatibleBitmap(dc, 1 << 15, 1 << 14), nullptr);  // 2^29 pixels
         EXPECT_EQ(CreateCompatibleBitmap(dc, INT_MAX, INT_MAX), nullptr);
         EXPECT_EQ(qp::LiveObjectCount(), before);
         HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 2);
         ASSERT_NE(bitmap, nullptr);
         SelectObject(dc, bitmap);
         EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 0));  // a new bitmap is black
         // DestroySurface frees the bitmap selected into the DC together with the DC, as the
         // bitmap's type reading 0 shows.
         DestroySurface(dc);
         EXPECT_EQ(GetObjectType(bitmap), 0u);
     }},
    {"SelectedObjectsCannotBeDeleted", [] {
         HDC dc = CreateCompatibleDC(nullptr);
         // One object of each selectable kind: pen, brush, font and bitmap.
         HGDIOBJ objects[] = {CreatePen(PS_SOLID, 1, kRed), CreateSolidBrush(kRed), ArialFont(),
                              CreateCompatibleBitmap(dc, 2, 2)};
         for (HGDIOBJ object : objects) {
             const DWORD type = GetObjectType(object);
             // Each one displaces the DC's default of its kind, a stock object or the placeholder,
             // so the result is never null.
             HGDIOBJ displaced = SelectObject(dc, object);
             ASSERT_NE(displaced, nullptr) << type;
             EXPECT_FALSE(DeleteObject(object)) << type;
             EXPECT_EQ(GetObjectType(object), type);
             EXPECT_EQ(SelectObject(dc, displaced), object);  // selecting back returns it
             // Once the object is no longer selected, the delete succeeds, and from then on its
             // handle is stale.
             EXPECT_TRUE(DeleteObject(object)) << type;
             EXPECT_EQ(GetObjectType(object), 0u) << type;
             EXPECT_FALSE(DeleteObject(object)) << "a stale handle is refused";
             EXPECT_EQ(SelectObject(dc, object), nullptr) << "a stale handle is refused";
         }
         DeleteDC(dc);
     }},
    {"ADcDeletedRightAfterDrawingIsRefused", [] {
         // The surface drawn into last is remembered for speed; deleting it must forget it.
         HDC dc = CreateCompatibleDC(nullptr);
         SelectObject(dc, CreateCompatibleBitmap(dc, 4, 4));
         ASSERT_TRUE(Rectangle(dc, 0, 0, 2, 2));
         ASSERT_TRUE(LineTo(dc, 3, 3));
         HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
         EXPECT_TRUE(DeleteDC(dc));
         // Every call with the deleted DC's handle must now fail, even though it was the last
         // surface drawn into; GetPixel reports CLR_INVALID.
         EXPECT_FALSE(Rectangle(dc, 0, 0, 2, 2));
         EXPECT_FALSE(LineTo(dc, 1, 1));
         EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
         EXPECT_FALSE(DeleteDC(dc));
         // DeleteDC does not free the bitmap selected into it; that bitmap must be deleted
         // separately.
         EXPECT_TRUE(DeleteObject(bitmap));
     }},
    {"BitmapLivesInOneDcOnly", [] {
         HDC first = CreateCompatibleDC(nullptr), second = CreateCompatibleDC(first);
         HBITMAP bitmap = CreateCompatibleBitmap(first, 4, 4);
         // Selecting into the first DC displaces that DC's placeholder.
         EXPECT_EQ(SelectObject(first, bitmap), CreateCompatibleBitmap(first, 0, 0));
         // The second DC refuses the bitmap while the first holds it, and keeps its own
         // placeholder.
         EXPECT_EQ(SelectObject(second, bitmap), nullptr);
         EXPECT_EQ(GetCurrentObject(second, OBJ_BITMAP), CreateCompatibleBitmap(first, 0, 0));
         // Deleting the DC lets go of its bitmap, which can then be selected elsewhere or freed.
         EXPECT_TRUE(DeleteDC(first));
         EXPECT_EQ(GetObjectType(first), 0u);
         EXPECT_NE(SelectObject(second, bitmap), nullptr);
         DestroySurface(second);
         EXPECT_EQ(GetObjectType(bitmap), 0u);
     }},
    {"WindowDcTakesNoBitmapAndIsNotDeleted", [] {
         const size_t before = qp::LiveObjectCount();
         qp::Bitmap* pixels = qp::NewBitmap(8, 8, 0);
         qp::DeviceContext* window = qp::NewWindowDc(nullptr, pixels);
         HDC dc = reinterpret_cast<HDC>(Handle(window));
         EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
         EXPECT_EQ(qp::LiveObjectCount(), before + 1) << "only the pixels count, not the window's DC";
         HBITMAP other = CreateCompatibleBitmap(dc, 2, 2);
         // A window DC refuses to select a bitmap and refuses DeleteDC; only qp::Release frees it.
         EXPECT_EQ(SelectObject(dc, other), nullptr);
         EXPECT_FALSE(DeleteDC(dc));
         EXPECT_FALSE(DeleteObject(Handle(pixels))) << "still held by the window's DC";
         HDC memory = CreateCompatibleDC(dc);
         EXPECT_NE(memory, nullptr);
         // A window DC may serve as the model for a memory DC, but a bitmap handle may not.
         EXPECT_EQ(CreateCompatibleDC(reinterpret_cast<HDC>(other)), nullptr) << "not a DC";
         DeleteDC(memory);
         // After the release the pixels are no longer held, so DeleteObject succeeds and the count
         // returns to where it started.
         EXPECT_TRUE(qp::Release(window));
         EXPECT_TRUE(DeleteObject(Handle(pixels)));
         EXPECT_TRUE(DeleteObject(other));
         EXPECT_EQ(qp::LiveObjectCount(), before);
     }},
    {"ForeignAndNullHandlesAreRefused", [] {
         // The local's address is not a handle the layer issued, and each call below must refuse
         // it, just as it refuses null.
         int local = 0;
         HGDIOBJ foreign = &local;
         EXPECT_EQ(GetObjectType(foreign), 0u);
         EXPECT_EQ(GetObjectType(nullptr), 0u);
         EXPECT_FALSE(DeleteObject(foreign));
         EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(foreign)));
         EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(foreign), GetStockObject(BLACK_PEN)), nullptr);
         EXPECT_FALSE(Rectangle(reinterpret_cast<HDC>(foreign), 0, 0, 5, 5));
         EXPECT_FALSE(TextOutW(nullptr, 0, 0, L"a", 1));
         EXPECT_EQ(qp::Lookup(foreign), nullptr);
     }},
    {"CountStaysConstantThroughFrames", [] {
         const size_t before = qp::LiveObjectCount();
         HDC surface = CreateCompatibleDC(nullptr);
         // The DC and the bitmap add two to the count.
         HBITMAP bitmap = CreateCompatibleBitmap(surface, 64, 48);
         EXPECT_EQ(qp::LiveObjectCount(), before + 2);
         ReplaceObject(bitmap, surface);  // displaces the placeholder, which stays
         EXPECT_EQ(qp::LiveObjectCount(), before + 2);
         // The displaced placeholder still reads as a bitmap.
         EXPECT_EQ(GetObjectType(CreateCompatibleBitmap(surface, 0, 0)), static_cast<DWORD>(OBJ_BITMAP));
         size_t steady = 0;
         // The second pen of each frame displaces the first, and the next frame's pen displaces
         // that one, so the steady count holds only one pen.
         for (int frame = 0; frame < 50; ++frame) {
             ReplaceObject(CreatePen(PS_SOLID, 1, kRed), surface);
             ReplaceObject(CreateSolidBrush(kRed), surface);
             ReplaceObject(CreatePen(PS_SOLID, 3, kBlue), surface);
             ReplaceObject(ArialFont(), surface);
             Rectangle(surface, 1, 1, 30, 20);
             // The count is taken after the first frame, because frame 0 displaces defaults that
             // do not count, while later frames displace objects made in the frame before.
             if (frame == 0) steady = qp::LiveObjectCount();
             EXPECT_EQ(qp::LiveObjectCount(), steady) << "frame " << frame;
         }
         EXPECT_EQ(steady, before + 5);  // DC, bitmap, pen, brush, font
         const HDC gone = surface;
         // DestroySurface also sets the variable to null, so the handle is copied first to check
         // that it is now stale.
         EXPECT_TRUE(DestroySurface(surface));
         EXPECT_EQ(surface, nullptr);
         EXPECT_EQ(GetObjectType(gone), 0u);
         EXPECT_EQ(GetObjectType(bitmap), 0u);
         EXPECT_EQ(qp::LiveObjectCount(), before);
     }},
};

class ObjectRules : public testing::TestWithParam<ObjectCase> {};

// Each entry of kCases runs as its own test, named after its name field.
TEST_P(ObjectRules, Hold) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(Table, ObjectRules, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ObjectCase>& info) { return std::string(info.param.name); });

}  // namespace
