// The GL probe on Windows: a thread of its own makes a hidden window, gives
// it an OpenGL pixel format and a WGL context, and reads GL_RENDERER
// ("GDI Generic" when Windows has only its own software rasterizer). It
// touches no SDL, so it runs beside SDL's start; opengl32.dll is loaded
// only here, so a program told how to present never loads it.
#include <windows.h>

#include <chrono>
#include <future>
#include <thread>

#include "app/display/gl_probe.h"

namespace app::display {

namespace {

std::future<std::string> probe;

template <typename Function>
Function Wgl(HMODULE gl, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(gl, name)));
}

std::string AskWgl() {
  HMODULE gl = LoadLibraryW(L"opengl32.dll");
  if (gl == nullptr) return {};
  auto create = Wgl<HGLRC(WINAPI*)(HDC)>(gl, "wglCreateContext");
  auto make_current = Wgl<BOOL(WINAPI*)(HDC, HGLRC)>(gl, "wglMakeCurrent");
  auto remove = Wgl<BOOL(WINAPI*)(HGLRC)>(gl, "wglDeleteContext");
  auto get_string = Wgl<const unsigned char*(WINAPI*)(unsigned)>(gl, "glGetString");
  std::string answer;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.hInstance = instance;
  window_class.lpszClassName = L"BramsvigGlProbe";
  RegisterClassW(&window_class);
  HWND window = CreateWindowExW(0, window_class.lpszClassName, L"probe", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                instance, nullptr);
  HDC dc = window != nullptr ? GetDC(window) : nullptr;
  if (dc != nullptr && create != nullptr && make_current != nullptr && remove != nullptr && get_string != nullptr) {
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    const int chosen = ChoosePixelFormat(dc, &format);
    if (chosen != 0 && SetPixelFormat(dc, chosen, &format)) {
      if (HGLRC context = create(dc)) {
        constexpr unsigned kGlRenderer = 0x1F01;
        if (make_current(dc, context)) {
          if (const unsigned char* name = get_string(kGlRenderer)) answer = reinterpret_cast<const char*>(name);
          make_current(nullptr, nullptr);
        }
        remove(context);
      }
    }
  }
  if (dc != nullptr) ReleaseDC(window, dc);
  if (window != nullptr) DestroyWindow(window);
  UnregisterClassW(window_class.lpszClassName, instance);
  return answer;
}

}  // namespace

void BeginGlProbe() {
  std::packaged_task<std::string()> task(AskWgl);
  probe = task.get_future();
  std::thread(std::move(task)).detach();
}

GlAnswer TakeGlAnswer() {
  GlAnswer answer;
  if (!probe.valid()) return answer;
  answer.Asked = true;
  // A GL driver that hangs must not hold the program up for long; its
  // thread is left to itself.
  if (probe.wait_for(std::chrono::seconds(3)) == std::future_status::ready) answer.Renderer = probe.get();
  probe = {};
  return answer;
}

}  // namespace app::display
