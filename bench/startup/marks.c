/* Marks of the start-up's phases, preloaded into a Qt program run under
 * mapwatch (LD_PRELOAD): each line of MARKS_FILE is a phase's name and its
 * time in ms from the watcher's exec (MAPWATCH_T0_MS). It wraps what the
 * program and Qt call across libraries (a call inside one library is not
 * seen): main, the QApplication constructor, dlopen of the platform plugin,
 * the connection to the X server, FcInit, the calendar's constructor, show()
 * and the first image put to the server (the first paint's flush).
 *
 *   cc -O2 -shared -fPIC -o marks.so marks.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double t0;
static int out = -1;

static void mark_at(const char* what, struct timespec ts)
{
    if (out < 0)
        return;
    char line[160];
    int n = snprintf(line, sizeof line, "%s\t%.3f\t%ld\n", what, ts.tv_sec * 1e3 + ts.tv_nsec / 1e6 - t0,
                     (long)gettid());
    if (write(out, line, (size_t)n) < 0)
        return;
}

static void mark(const char* what)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    mark_at(what, ts);
}

__attribute__((constructor)) static void start(void)
{
    const char* t = getenv("MAPWATCH_T0_MS");
    const char* file = getenv("MARKS_FILE");
    if (!t || !file)
        return;
    t0 = atof(t);
    out = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    mark("preload");
    /* Not for the programs the program starts. */
    unsetenv("LD_PRELOAD");
}

/* The wrapped function: the next definition in the global scope, else in
 * the library named, which a plugin may have loaded in a scope of its own. */
static void* next(const char* name, const char* library)
{
    void* f = dlsym(RTLD_NEXT, name);
    if (!f && library) {
        void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
        if (handle)
            f = dlsym(handle, name);
    }
    return f;
}
#define NEXT_IN(type, name, library) static type real; if (!real) real = (type)next(name, library)
#define NEXT(type, name) NEXT_IN(type, name, NULL)

typedef int (*main_fn)(int, char**, char**);
static main_fn real_main;
static int marked_main(int argc, char** argv, char** env)
{
    mark("main");
    return real_main(argc, argv, env);
}
typedef int (*start_fn)(main_fn, int, char**, void (*)(void), void (*)(void), void (*)(void), void*);
int __libc_start_main(main_fn main, int argc, char** argv, void (*init)(void), void (*fini)(void),
                      void (*rtld_fini)(void), void* stack)
{
    NEXT(start_fn, "__libc_start_main");
    real_main = main;
    return real(marked_main, argc, argv, init, fini, rtld_fini, stack);
}

typedef void (*app_fn)(void*, int*, char**, int);
void _ZN12QApplicationC1ERiPPci(void* self, int* argc, char** argv, int flags)
{
    NEXT(app_fn, "_ZN12QApplicationC1ERiPPci");
    mark("QApplication+");
    real(self, argc, argv, flags);
    mark("QApplication-");
}

typedef void* (*dlopen_fn)(const char*, int);
void* dlopen(const char* file, int flags)
{
    NEXT(dlopen_fn, "dlopen");
    /* Qt tries other names first; only the load that succeeds is marked. */
    const int xcb = file && strstr(file, "platforms/libqxcb") && !(flags & RTLD_NOLOAD);
    struct timespec before;
    clock_gettime(CLOCK_MONOTONIC, &before);
    void* handle = real(file, flags);
    if (xcb && handle) {
        mark_at("dlopen-xcb+", before);
        mark("dlopen-xcb-");
    }
    return handle;
}

typedef void* (*connect_fn)(const char*, int*);
void* xcb_connect(const char* display, int* screen)
{
    NEXT_IN(connect_fn, "xcb_connect", "libxcb.so.1");
    mark("xcb_connect");
    return real(display, screen);
}

typedef int (*fcinit_fn)(void);
int FcInit(void)
{
    NEXT(fcinit_fn, "FcInit");
    mark("FcInit+");
    int r = real();
    mark("FcInit-");
    return r;
}

typedef void (*calendar_fn)(void*, void*);
void _ZN15QCalendarWidgetC2EP7QWidget(void* self, void* parent)
{
    NEXT(calendar_fn, "_ZN15QCalendarWidgetC2EP7QWidget");
    mark("calendar+");
    real(self, parent);
    mark("calendar-");
}

typedef void (*show_fn)(void*);
void _ZN7QWidget4showEv(void* self)
{
    NEXT(show_fn, "_ZN7QWidget4showEv");
    mark("show+");
    real(self);
    mark("show-");
}

typedef unsigned (*put_fn)(void*, unsigned, unsigned, unsigned short, unsigned short, unsigned short,
                           unsigned short, unsigned short, unsigned short, short, short, unsigned char,
                           unsigned char, unsigned char, unsigned, unsigned);
unsigned xcb_shm_put_image(void* c, unsigned drawable, unsigned gc, unsigned short total_width,
                           unsigned short total_height, unsigned short src_x, unsigned short src_y,
                           unsigned short src_width, unsigned short src_height, short dst_x, short dst_y,
                           unsigned char depth, unsigned char format, unsigned char send_event, unsigned shmseg,
                           unsigned offset)
{
    NEXT_IN(put_fn, "xcb_shm_put_image", "libxcb-shm.so.0");
    static int first = 1;
    if (first) {
        first = 0;
        mark("put_image");
    }
    return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y,
                depth, format, send_event, shmseg, offset);
}
