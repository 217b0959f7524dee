/*
 * Loads the embedded skin library from memory with MemoryLibraryLoader and calls its two exports
 * to check export lookup, release of the image, validation of skin data, theming of windows and
 * controls, and layered alpha. The fixture maps the image and resolves SkinAttachData and
 * SkinSetWindowAlpha in SetUp, and unloads it in TearDown. Several tests unload earlier, to see
 * the skin undo what it changed. createMainWindow hands the fixture to the window procedure
 * through the static creating pointer, so the attach can run inside WM_CREATE as it does for the
 * main window.
 */
#include "platform/skin_api.h"
#include "platform/win32_library_loader_host.h"
#include "support/embedded_skin.h"
#include "support/memory_library_loader.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

// These are the colours the tests expect from the embedded skin data, for window backgrounds and
// for list text.
constexpr COLORREF skinWindowColour = RGB(0xF3, 0xF4, 0xF6);
constexpr COLORREF skinFieldText = RGB(0x1F, 0x23, 0x28);

// The embedded skin library mapped from memory for real, unloaded at the end.
class SkinLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        const EmbeddedBlock image = embeddedSkinLibrary();
        ASSERT_TRUE(loader.loadImage(image.bytes, image.size));
        // exportAddress yields an integer address, with 0 for a name it does not find. The integer
        // is cast through uintptr_t to the function pointer types.
        attach = reinterpret_cast<SkinAttachDataFunction>(
            std::uintptr_t(loader.exportAddress("SkinAttachData")));
        setAlpha = reinterpret_cast<SkinSetWindowAlphaFunction>(
            std::uintptr_t(loader.exportAddress("SkinSetWindowAlpha")));
        ASSERT_NE(attach, nullptr);
        ASSERT_NE(setAlpha, nullptr);
    }
    void TearDown() override {
        // The image is unloaded before the window is destroyed.
        loader.unloadImage();
        if (window)
            DestroyWindow(window);
    }

    BOOL attachEmbeddedData() {
        const EmbeddedBlock data = embeddedSkinData();
        // Every attach in these tests passes the data with a null pointer and zeros for the
        // remaining arguments.
        return attach(data.bytes, int(data.size), nullptr, 0, 0, 0);
    }

    // A window of the program's own class whose creation handler attaches the skin, as the
    // main window does; its class brush is black, so the skin's colour shows where it paints.
    HWND createMainWindow(bool attachOnCreate) {
        // creating is static because the window procedure receives no fixture pointer. A null
        // value makes WM_CREATE skip the attach.
        creating = attachOnCreate ? this : nullptr;
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = mainWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = L"TarnwickSkinTest";
        // The result is ignored. A later test in the same process fails to register the class
        // again, but the class registered first, with the same procedure, stays in use.
        RegisterClassW(&windowClass);
        window = CreateWindowExW(0, L"TarnwickSkinTest", L"skin", WS_OVERLAPPEDWINDOW, 0, 0, 300,
                                 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        return window;
    }

    static LRESULT CALLBACK mainWindowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
        // WM_CREATE arrives inside CreateWindowExW, so the attach has finished before
        // createMainWindow returns.
        if (message == WM_CREATE && creating)
            creating->attachedOnCreate = creating->attachEmbeddedData();
        return DefWindowProcW(hwnd, message, w, l);
    }

    HWND createChild(const wchar_t* className, DWORD style) {
        return CreateWindowExW(0, className, L"OK", WS_CHILD | WS_VISIBLE | style, 10, 10, 80, 24,
                               window, nullptr, GetModuleHandleW(nullptr), nullptr);
    }

    // What the window paints as its background, read from a memory bitmap.
    COLORREF erasedColour() {
        // The bitmap is compatible with the screen and has the window's size, 300 by 200.
        // WM_ERASEBKGND with the memory DC paints the background into it, and the pixel at 5,5 is
        // sampled. The old object is selected back in before the bitmap is deleted.
        const HDC screen = GetDC(nullptr);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 200);
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        SendMessageW(window, WM_ERASEBKGND, WPARAM(memory), 0);
        const COLORREF colour = GetPixel(memory, 5, 5);
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return colour;
    }

    platform::Win32LibraryLoaderHost host;
    MemoryLibraryLoader loader{host};
    SkinAttachDataFunction attach = nullptr;
    SkinSetWindowAlphaFunction setAlpha = nullptr;
    HWND window = nullptr;
    BOOL attachedOnCreate = FALSE;
    static inline SkinLibrary* creating = nullptr;
};

TEST_F(SkinLibrary, ExportsFoundByExactNameAndByOrdinal) {
    EXPECT_NE(loader.baseAddress(), 0u);
    // Lookup is case sensitive and does not trim spaces. The ordinals "1" and "2" give the two
    // exports; "0" and "3" give nothing.
    EXPECT_EQ(loader.exportAddress("skinattachdata"), 0u);
    EXPECT_EQ(loader.exportAddress("SkinAttachData "), 0u);
    EXPECT_EQ(loader.exportAddress("1"), loader.exportAddress("SkinAttachData"));
    EXPECT_EQ(loader.exportAddress("2"), loader.exportAddress("SkinSetWindowAlpha"));
    EXPECT_EQ(loader.exportAddress("3"), 0u);
    EXPECT_EQ(loader.exportAddress("0"), 0u);
}

TEST_F(SkinLibrary, UnloadReleasesTheImageMemory) {
    const auto base = reinterpret_cast<void*>(std::uintptr_t(loader.baseAddress()));
    EXPECT_TRUE(loader.unloadImage());
    EXPECT_EQ(loader.baseAddress(), 0u);
    EXPECT_EQ(loader.exportAddress("SkinAttachData"), 0u);
    MEMORY_BASIC_INFORMATION region{};
    ASSERT_NE(VirtualQuery(base, &region, sizeof region), 0u);
    // A range that has been freed outright is enough.
    if (region.State == MEM_FREE)
        return;
    // 32-bit wine without its preloader reads some released ranges as reserved. Such a range
    // can be reserved again at once; a range the loader still holds cannot.
    EXPECT_EQ(region.State, DWORD(MEM_RESERVE)) << "the image is still committed";
    // Reserving at the same base succeeds only if the loader no longer holds the range.
    void* again = VirtualAlloc(base, region.RegionSize, MEM_RESERVE, PAGE_NOACCESS);
    EXPECT_EQ(again, base) << "the image's address range is still held";
    if (again)
        VirtualFree(again, 0, MEM_RELEASE);
}

TEST_F(SkinLibrary, DataThatIsNotACompleteSkinIsRefused) {
    const std::string good(reinterpret_cast<const char*>(embeddedSkinData().bytes),
                           embeddedSkinData().size);
    // Each refused entry breaks one thing: an empty input, a wrong version, a missing font, only
    // one colour, a colour that is too short, size 200, a font with no face, a 40-character face,
    // a 0xFF byte in the face, and the good data cut in half.
    const std::string header = "tarnwick-skin 1\n";
    const std::string colours = "window F3F4F6\ntext 1F2328\nfield FFFFFF\nfield-text 1F2328\n"
                                "button 2F6FEB\nbutton-pressed 1F4FB0\nbutton-text FFFFFF\n"
                                "border C9CED6\n";
    const std::string refused[] = {
        "",
        "tarnwick-skin 2\n" + colours + "font 9 Tahoma\n",
        header + colours, // no font
        header + "window F3F4F6\nfont 9 Tahoma\n",
        header + colours + "font 9 Tahoma\nborder C9CED\n",
        header + colours + "font 200 Tahoma\n",
        header + colours + "font 9\n",
        header + colours + "font 9 " + std::string(40, 'x') + "\n",
        header + colours + "font 9 Ta\xFFhoma\n",
        good.substr(0, good.size() / 2),
    };
    for (const std::string& data : refused)
        EXPECT_FALSE(attach(data.data(), int(data.size()), nullptr, 0, 0, 0)) << data;
    // Comment lines, CRLF line ends, unknown keys and a missing final newline are all accepted.
    const std::string accepted = "# comment\r\n" + header + colours + "unknown 1\nfont 9 Tahoma";
    EXPECT_TRUE(attach(accepted.data(), int(accepted.size()), nullptr, 0, 0, 0));
    // Once one attach has succeeded, any further attach is refused.
    EXPECT_FALSE(attachEmbeddedData()) << "attached once only";
}

TEST_F(SkinLibrary, AttachedInTheCreationHandlerThemesTheWindowAndLaterControls) {
    ASSERT_NE(createMainWindow(true), nullptr);
    ASSERT_TRUE(attachedOnCreate);
    // The skin's colour shows instead of the class's black brush.
    EXPECT_EQ(erasedColour(), skinWindowColour);

    const HWND button = createChild(WC_BUTTONW, BS_PUSHBUTTON);
    // A push button made after the attach becomes owner-drawn, while a check box keeps its type.
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_NE(SendMessageW(button, WM_GETFONT, 0, 0), 0);
    const HWND check = createChild(WC_BUTTONW, BS_AUTOCHECKBOX);
    EXPECT_EQ(GetWindowLongPtrW(check, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
    const HWND list = createChild(WC_LISTVIEWW, LVS_REPORT);
    EXPECT_EQ(COLORREF(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0)), skinFieldText);

    // Unloading gives the button its push style back and leaves the background black. Buttons made
    // afterwards stay plain.
    EXPECT_TRUE(loader.unloadImage());
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(erasedColour(), RGB(0, 0, 0));
    const HWND later = createChild(WC_BUTTONW, BS_PUSHBUTTON);
    EXPECT_EQ(GetWindowLongPtrW(later, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

TEST_F(SkinLibrary, WindowsOpenBeforeTheAttachAreThemedToo) {
    ASSERT_NE(createMainWindow(false), nullptr);
    const HWND button = createChild(WC_BUTTONW, BS_DEFPUSHBUTTON);
    EXPECT_EQ(erasedColour(), RGB(0, 0, 0));
    ASSERT_TRUE(attachEmbeddedData());
    EXPECT_EQ(erasedColour(), skinWindowColour);
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    // The button is owner-drawn now but still answers as a default push button.
    EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(loader.unloadImage());
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

TEST_F(SkinLibrary, AlphaSetsTheOpacityAnd255RemovesTheLayering) {
    ASSERT_NE(createMainWindow(false), nullptr);
    // An alpha of 128 makes the window layered with LWA_ALPHA, and 255 takes the layered style
    // away. A null window is refused.
    EXPECT_TRUE(setAlpha(window, 128));
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_TRUE(flags & LWA_ALPHA);
    EXPECT_TRUE(setAlpha(window, 255));
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_FALSE(setAlpha(nullptr, 255));
}

} // namespace
} // namespace tarnwick
