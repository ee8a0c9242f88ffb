#pragma once
// Thin owners of Windows handles, one release call each, so that no handle is
// released by hand: the screen's device context, GDI fonts, icons, a find
// handle, menus, memory that a call gave with LocalAlloc. Kernel handles have
// ScopedHandle.
#include <windows.h>

#include <utility>

// An owner of a handle of type H that `Release` gives back; null is empty.
template <class H, auto Release>
class ScopedWin {
public:
    ScopedWin() = default;
    explicit ScopedWin(H handle) : handle_(handle) {}
    ScopedWin(ScopedWin&& other) noexcept : handle_(std::exchange(other.handle_, H{})) {}
    ScopedWin& operator=(ScopedWin&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.handle_, H{}));
        return *this;
    }
    ScopedWin(const ScopedWin&) = delete;
    ScopedWin& operator=(const ScopedWin&) = delete;
    ~ScopedWin() { Reset(); }

    H Get() const { return handle_; }
    explicit operator bool() const { return handle_ != H{}; }
    void Reset(H handle = H{}) {
        if (handle_ != H{}) Release(handle_);
        handle_ = handle;
    }

private:
    H handle_{};
};

namespace scoped_win {
inline void DeleteFont(HFONT font) { DeleteObject(font); }
inline void FreeLocal(void* memory) { LocalFree(memory); }
inline void DestroyIconHandle(HICON icon) { DestroyIcon(icon); }
inline void DestroyMenuHandle(HMENU menu) { DestroyMenu(menu); }
inline void CloseFind(HANDLE find) {
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
}
}  // namespace scoped_win

using ScopedFont = ScopedWin<HFONT, scoped_win::DeleteFont>;
// A security descriptor or other block that the system allocated for the caller.
using ScopedLocal = ScopedWin<void*, scoped_win::FreeLocal>;
// Only for icons the program made or loaded without LR_SHARED: a shared icon
// belongs to the system and is never destroyed.
using ScopedIcon = ScopedWin<HICON, scoped_win::DestroyIconHandle>;
// A menu that no window holds; its sub-menus go with it.
using ScopedMenu = ScopedWin<HMENU, scoped_win::DestroyMenuHandle>;

// A FindFirstFile handle; INVALID_HANDLE_VALUE is empty as well as null.
class ScopedFind : public ScopedWin<HANDLE, scoped_win::CloseFind> {
public:
    using ScopedWin::ScopedWin;
    bool Valid() const { return Get() != nullptr && Get() != INVALID_HANDLE_VALUE; }
};

// The screen's device context, from GetDC(nullptr) to ReleaseDC.
class ScopedScreenDC {
public:
    ScopedScreenDC() : dc_(GetDC(nullptr)) {}
    ~ScopedScreenDC() {
        if (dc_) ReleaseDC(nullptr, dc_);
    }
    ScopedScreenDC(const ScopedScreenDC&) = delete;
    ScopedScreenDC& operator=(const ScopedScreenDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};
