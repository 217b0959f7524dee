/*
 * Gives the calling thread's windows a flat, coloured look by subclassing them all with themeProc
 * under one id. attachTheme builds a font and brushes from the palette, installs a CBT hook on
 * this thread and themes the thread's existing windows; from then on the hook themes each new
 * top-level window the program owns and each child of a themed parent. themeProc answers the
 * colour messages, paints top-level backgrounds, forces the theme font and draws push buttons it
 * turned owner-drawn. detachTheme unhooks, gives each window back its button type and font, and
 * frees the GDI objects, on the same thread.
 */
#include "window_theme.h"

#include "platform/win32.h"

#include <commctrl.h>

namespace skin {
namespace {

// The one subclass id of the theme: themed() tests for themeProc under this id, so a window counts
// as themed whatever reference data it carries.
constexpr UINT_PTR themeId = 0x534B494E;
// Reference data of a push button drawn flat by its parent: its own type, kept for the
// restore, and whether it is the default button now.
constexpr DWORD_PTR flatButton = 0x100;
// Both flags sit above the BS_TYPEMASK bits, so a flat button's data is its own type plus flags: a
// default button stores 0x100 | BS_DEFPUSHBUTTON | 0x200.
constexpr DWORD_PTR defaultButton = 0x200;

// The skin's font at each DPI a themed window has been shown at; a program window that moves
// to a monitor of another DPI takes the font of that DPI.
struct DpiFont {
    int dpi;
    HFONT font;
};
// A window at a ninth DPI besides the attach-time one gets the attach-time font.
constexpr int maxDpiFonts = 8;
// Resolved at run time: systems before Windows 10 have one DPI for every window.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Every GDI object here belongs to the theme and is deleted by releaseObjects; a value-initialised
// Theme holds nothing.
struct Theme {
    Palette palette;
    HFONT font;
    int fontDpi; // the screen's when the theme was attached
    DpiFont dpiFonts[maxDpiFonts];
    int dpiFontCount;
    // Null where user32 lacks GetDpiForWindow; dpiOf then gives 0 and every window gets the
    // attach-time font.
    GetDpiForWindowFunction getDpiForWindow;
    HBRUSH window;
    HBRUSH field;
    HBRUSH button;
    HBRUSH buttonPressed;
    HBRUSH border;
    // The CBT hook is installed for theme.thread alone, so only windows created on that thread are
    // caught.
    HHOOK hook;
    DWORD thread;
};

// Touched only by the thread that attached the theme.
Theme theme;
// Stops a second attach from overwriting the first one's objects and makes detach do nothing when
// nothing is attached.
bool attached;

LRESULT CALLBACK themeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data);
HFONT fontFor(HWND window);
bool isThemeFont(HFONT font);

// Case-insensitive; GetClassNameW truncates into 64 characters, so only names that fit can match.
bool classIs(HWND window, const wchar_t* name) {
    wchar_t buffer[64];
    return GetClassNameW(window, buffer, 64) > 0 && lstrcmpiW(buffer, name) == 0;
}

// A null window counts as unthemed, which covers GetParent of a top-level window.
bool themed(HWND window, DWORD_PTR* data) {
    DWORD_PTR ignored;
    return window && GetWindowSubclass(window, themeProc, themeId, data ? data : &ignored);
}

bool themed(HWND window) {
    return themed(window, nullptr);
}

// The program's own windows and its dialogs; menus, tooltips and IME windows of the system
// keep their look.
bool wantedTopLevel(HWND window) {
    // "#32770" is the system dialog class, so dialogs are themed although the system registered
    // their class; any other window needs a class registered by this executable's module.
    return classIs(window, L"#32770") ||
           HINSTANCE(GetClassLongPtrW(window, GCLP_HMODULE)) == GetModuleHandleW(nullptr);
}

// After creation, so that nothing the control sets up in WM_CREATE undoes it.
void styleControl(HWND window) {
    // Top-level windows keep their font and get only the background and colour handling.
    if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
        return;
    SendMessageW(window, WM_SETFONT, WPARAM(fontFor(window)), FALSE);
    // List views take their colours by these calls rather than from WM_CTLCOLOR replies, and never
    // become flat buttons.
    if (classIs(window, WC_LISTVIEWW)) {
        ListView_SetBkColor(window, theme.palette.field);
        ListView_SetTextBkColor(window, theme.palette.field);
        ListView_SetTextColor(window, theme.palette.fieldText);
        return;
    }
    // The parent's themeProc is what paints a flat button in WM_DRAWITEM, so a button under an
    // unthemed parent is left alone.
    if (!classIs(window, WC_BUTTONW) || !themed(GetParent(window)))
        return;
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const DWORD_PTR type = style & BS_TYPEMASK;
    // Check boxes, radio buttons, group boxes and other types keep the system's drawing.
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)
        return;
    // Calling SetWindowSubclass again for the same id replaces the reference data, here with the
    // button's original type and flags.
    SetWindowSubclass(window, themeProc, themeId,
                      flatButton | type | (type == BS_DEFPUSHBUTTON ? defaultButton : 0));
    // An owner-drawn button sends WM_DRAWITEM to its parent; only the type bits change, the other
    // style bits stay.
    SetWindowLongPtrW(window, GWL_STYLE, (style & ~LONG_PTR(BS_TYPEMASK)) | BS_OWNERDRAW);
}

void themeWindow(HWND window) {
    // Data 0 marks a plain themed window; styleControl may later give a push button its flags.
    SetWindowSubclass(window, themeProc, themeId, 0);
}

// Undoes themeWindow and styleControl on one window; a flat button regains the default-or-not type
// last set through BM_SETSTYLE.
void restoreWindow(HWND window) {
    DWORD_PTR data = 0;
    if (!themed(window, &data))
        return;
    if (data & flatButton) {
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE) & ~LONG_PTR(BS_TYPEMASK);
        SetWindowLongPtrW(window, GWL_STYLE,
                          style | (data & defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
    }
    RemoveWindowSubclass(window, themeProc, themeId);
    // The subclass is gone by now, so this WM_SETFONT is not rewritten by themeProc; the stock
    // font replaces a theme font before releaseObjects deletes it.
    if (isThemeFont(HFONT(SendMessageW(window, WM_GETFONT, 0, 0))))
        SendMessageW(window, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

// The brush returned stays owned by the theme; the control only fills with it.
LRESULT colours(WPARAM dc, COLORREF text, COLORREF back, HBRUSH brush) {
    SetTextColor(HDC(dc), text);
    SetBkColor(HDC(dc), back);
    return LRESULT(brush);
}

// False for anything but a flat button of this theme, so themeProc passes other owner-drawn items
// on to their own handling.
bool drawFlatButton(const DRAWITEMSTRUCT& item) {
    DWORD_PTR data = 0;
    if (item.CtlType != ODT_BUTTON || !themed(item.hwndItem, &data) || !(data & flatButton))
        return false;
    const bool disabled = item.itemState & ODS_DISABLED;
    RECT area = item.rcItem;
    FillRect(item.hDC, &area,
             disabled                        ? theme.border
             : item.itemState & ODS_SELECTED ? theme.buttonPressed
                                             : theme.button);
    // FrameRect draws one pixel inside rcItem, marking the default button in the pressed colour.
    if (data & defaultButton)
        FrameRect(item.hDC, &area, theme.buttonPressed);
    wchar_t caption[128];
    // A caption longer than 127 characters is drawn cut.
    const int length = GetWindowTextW(item.hwndItem, caption, 128);
    // The previous font goes back into the DC after drawing, so the DC returns to the system as it
    // came.
    const HGDIOBJ previous = SelectObject(item.hDC, fontFor(item.hwndItem));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, disabled ? theme.palette.text : theme.palette.buttonText);
    DrawTextW(item.hDC, caption, length, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(item.hDC, previous);
    // The focus rectangle is drawn 3 pixels inside the button, and not when keyboard cues are
    // hidden.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        InflateRect(&area, -3, -3);
        DrawFocusRect(item.hDC, &area);
    }
    return true;
}

LRESULT CALLBACK themeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
    switch (message) {
    case WM_CREATE: {
        // Default creation runs first so the control exists before styling; -1 means creation
        // failed and nothing is styled. A child subclassed by the hook gets its styling here.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (result != -1)
            styleControl(window);
        return result;
    }
    case WM_SETFONT:
        // Any font sent to a themed window is swapped for the theme font of its DPI.
        wParam = WPARAM(fontFor(window));
        break;
    case WM_ERASEBKGND:
        // Children keep the default erase; a top-level window is filled with the window brush and
        // 1 reports the background erased.
        if (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)
            break;
        RECT client;
        GetClientRect(window, &client);
        FillRect(HDC(wParam), &client, theme.window);
        return 1;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
        return colours(wParam, theme.palette.text, theme.palette.window, theme.window);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return colours(wParam, theme.palette.fieldText, theme.palette.field, theme.field);
    case WM_DRAWITEM:
        if (drawFlatButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case BM_SETSTYLE:
        // The dialog manager moves the default by setting the button's type: keep ours.
        if (data & flatButton) {
            // Example: the dialog manager sends BS_DEFPUSHBUTTON; the data gains defaultButton,
            // the type passed on becomes BS_OWNERDRAW so drawing stays with the parent, and the
            // invalidation redraws the default frame.
            const bool isDefault = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
            SetWindowSubclass(window, themeProc, themeId,
                              (data & ~defaultButton) | (isDefault ? defaultButton : 0));
            wParam = (wParam & ~WPARAM(BS_TYPEMASK)) | BS_OWNERDRAW;
            InvalidateRect(window, nullptr, FALSE);
        }
        break;
    case WM_GETDLGCODE:
        // An owner-drawn button answers as a push button, default or not by the kept flag, so the
        // dialog manager keeps treating it as one.
        if (data & flatButton)
            return DLGC_BUTTON | (data & defaultButton ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        break;
    case WM_NCDESTROY:
        // Removed on the window's last message, so comctl32 keeps no subclass entry for a
        // destroyed window.
        RemoveWindowSubclass(window, themeProc, themeId);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// HCBT_CREATEWND comes before the window's creation messages, so a window subclassed here sees its
// own WM_CREATE in themeProc. The next hook is called in every case.
LRESULT CALLBACK creationHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const auto window = HWND(wParam);
        const CREATESTRUCTW& create = *reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
        if (create.style & WS_CHILD ? themed(create.hwndParent) : wantedTopLevel(window))
            themeWindow(window);
    }
    return CallNextHookEx(theme.hook, code, wParam, lParam);
}

// For windows that existed before the attach: a child is themed only when its parent already is.
BOOL CALLBACK themeChild(HWND child, LPARAM) {
    if (!themed(child) && themed(GetParent(child))) {
        themeWindow(child);
        styleControl(child);
    }
    return TRUE;
}

// The redraw repaints frame, background and every child in the theme's colours.
BOOL CALLBACK themeTopLevel(HWND window, LPARAM) {
    if (!themed(window) && wantedTopLevel(window)) {
        themeWindow(window);
        EnumChildWindows(window, themeChild, 0);
        RedrawWindow(window, nullptr, nullptr,
                     RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return TRUE;
}

BOOL CALLBACK restoreChild(HWND child, LPARAM) {
    restoreWindow(child);
    return TRUE;
}

// Children are restored before their top-level window, whose own redraw then repaints them all in
// the system look.
BOOL CALLBACK restoreTopLevel(HWND window, LPARAM) {
    if (themed(window)) {
        EnumChildWindows(window, restoreChild, 0);
        restoreWindow(window);
        RedrawWindow(window, nullptr, nullptr,
                     RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return TRUE;
}

// Null entries are skipped, so this also frees what a failed attach managed to create.
void releaseObjects() {
    const HGDIOBJ objects[] = {theme.font,   theme.window,        theme.field,
                               theme.button, theme.buttonPressed, theme.border};
    for (HGDIOBJ object : objects)
        if (object)
            DeleteObject(object);
    for (int i = 0; i < theme.dpiFontCount; ++i)
        DeleteObject(theme.dpiFonts[i].font);
}

int screenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

HFONT createFont(const Palette& palette, int dpi) {
    // A negative height asks for character height in pixels: 9 points at 144 DPI gives -MulDiv(9,
    // 144, 72) = -18.
    return CreateFontW(-MulDiv(palette.fontPoints, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, palette.fontFace);
}

int dpiOf(HWND window) {
    return theme.getDpiForWindow ? int(theme.getDpiForWindow(window)) : 0;
}

// Example: attached at 96 DPI, a window at 144 finds no cached font, gets one created and stored;
// later windows at 144 reuse it until detach.
HFONT fontFor(HWND window) {
    const int dpi = dpiOf(window);
    // A DPI of zero or less means no per-window DPI is known, so the attach-time font is used.
    if (dpi <= 0 || dpi == theme.fontDpi)
        return theme.font;
    for (int i = 0; i < theme.dpiFontCount; ++i)
        if (theme.dpiFonts[i].dpi == dpi)
            return theme.dpiFonts[i].font;
    // With the cache full, the attach-time font is given rather than a new font nobody would
    // delete.
    if (theme.dpiFontCount == maxDpiFonts)
        return theme.font;
    const HFONT font = createFont(theme.palette, dpi);
    if (!font)
        return theme.font;
    theme.dpiFonts[theme.dpiFontCount++] = {dpi, font};
    return font;
}

bool isThemeFont(HFONT font) {
    for (int i = 0; i < theme.dpiFontCount; ++i)
        if (theme.dpiFonts[i].font == font)
            return true;
    return font == theme.font;
}

} // namespace

// Returns false if already attached or if any object or the hook cannot be made; then whatever was
// made is freed and theme reset, so a later attach can try again.
bool attachTheme(const Palette& palette) {
    if (attached)
        return false;
    theme.palette = palette;
    // Looked up by name so the program still loads where user32 lacks the function.
    theme.getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    theme.fontDpi = screenDpi();
    theme.font = createFont(palette, theme.fontDpi);
    theme.window = CreateSolidBrush(palette.window);
    theme.field = CreateSolidBrush(palette.field);
    theme.button = CreateSolidBrush(palette.button);
    theme.buttonPressed = CreateSolidBrush(palette.buttonPressed);
    theme.border = CreateSolidBrush(palette.border);
    theme.thread = GetCurrentThreadId();
    theme.hook = SetWindowsHookExW(WH_CBT, creationHook, nullptr, theme.thread);
    if (!theme.font || !theme.window || !theme.field || !theme.button || !theme.buttonPressed ||
        !theme.border || !theme.hook) {
        if (theme.hook)
            UnhookWindowsHookEx(theme.hook);
        releaseObjects();
        theme = Theme{};
        return false;
    }
    // The hook is in before the enumeration, so windows created from here on are caught by it and
    // existing ones by themeTopLevel.
    attached = true;
    EnumThreadWindows(theme.thread, themeTopLevel, 0);
    return true;
}

// Unhooked first so no window created during the restore is themed again; restored before
// releaseObjects so no window keeps a font about to be deleted.
void detachTheme() {
    if (!attached)
        return;
    UnhookWindowsHookEx(theme.hook);
    EnumThreadWindows(theme.thread, restoreTopLevel, 0);
    releaseObjects();
    theme = Theme{};
    attached = false;
}

} // namespace skin
