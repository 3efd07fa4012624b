// browser.cpp: the web host's calls into the page, as small pieces of JavaScript.
#include "hosts/web/browser.h"

#include <emscripten.h>

namespace {

// Wraps the JavaScript that reaches the page in plain C++ functions. Most calls go straight to the
// page's own object and return; the wait instead suspends the program until a timer or the page's
// wake ends it.
EM_JS(double, js_now_ms, (), { return performance.now(); });

// One promise per wait: the timer or the page's wake, whichever comes first.
EM_ASYNC_JS(void, js_wait, (double ms), {
    window.tanglooWaits = (window.tanglooWaits || 0) + 1;
    await new Promise(resolve => {
        const timer = setTimeout(done, ms);
        function done() {
            // Whichever comes first ends the wait: the timer is stopped and the wake removed, so
            // neither carries over into the next wait.
            clearTimeout(timer);
            Module.tanglooWake = null;
            resolve();
        }
        Module.tanglooWake = done;
    });
});

EM_JS(void, js_resize_canvas, (int width, int height), { Module.tanglooPage.resize(width, height); });

// `rgba` points at the first row to paint, not at the top of the frame. The page gets a view into
// the program's memory, 4 bytes a pixel.
EM_JS(void, js_paint_rows, (const uint8_t* rgba, int width, int first, int rows), {
    Module.tanglooPage.paint(HEAPU8.subarray(rgba, rgba + width * rows * 4), width, first, rows);
});

EM_JS(void, js_start_sound, (), { Module.tanglooPage.startSound(); });

EM_JS(void, js_text_mode, (int text), { Module.tanglooPage.textMode(text !== 0); });

EM_JS(void, js_program_ended, (int status, const char* unsaved), {
    Module.tanglooPage.ended(status, UTF8ToString(unsaved));
});

}  // namespace

namespace web::browser {

double now_ms() { return js_now_ms(); }
void wait(double ms) { js_wait(ms); }
void resize_canvas(int width, int height) { js_resize_canvas(width, height); }
void paint_rows(const uint8_t* rgba, int width, int first, int rows) { js_paint_rows(rgba, width, first, rows); }
void start_sound() { js_start_sound(); }
void text_mode(bool text) { js_text_mode(text ? 1 : 0); }
void program_ended(int status, const std::string& unsaved) { js_program_ended(status, unsaved.c_str()); }

}  // namespace web::browser
