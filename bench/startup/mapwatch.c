/* Starts one program and times, from its exec, the map of its first
 * top-level window and the first paint into it, then reads its resident
 * memory a while after the map and kills it.
 *
 * The watcher listens on the root window before the program exists, so no
 * event can be missed; it creates nothing on screen itself. A paint is seen
 * through the DAMAGE extension, set on every top-level window as it is
 * created and reporting every drawing request into the window (or its
 * children). While the server maps a window it paints the window's
 * background, if it has one, and only then sends the Expose; events to one
 * client keep the server's order, so damage that comes before the window's
 * first Expose is the server's fill, and damage after it is the program's
 * own drawing. The first paint is the first damage after the first Expose
 * of the window or of a child window of it.
 *
 * Output, one line of key=value pairs (times in ms from the exec):
 *   map_ms paint_ms last_damage_ms (the program's last drawing before the
 *   memory is read) damages (its drawing requests) rss_kb rss_anon_kb width height
 * With -v each map and damage is also written to stderr, with whether the
 * window then shows one colour or more.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#define MAX_WINDOWS 1024

struct watched {
    xcb_window_t window;
    int top;                   /* index of its top-level window */
    xcb_damage_damage_t damage; /* on top-level windows only */
    unsigned int watched_from; /* sequence number of the request that set the watch */
};

static int find_window(const struct watched *w, int n, xcb_window_t id)
{
    for (int i = 0; i < n; ++i)
        if (w[i].window == id)
            return i;
    return -1;
}

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static void usage(void)
{
    fprintf(stderr, "usage: mapwatch [-v] [-r rss_delay_ms] [-t timeout_ms] -- program [args...]\n");
    exit(2);
}

static long status_kb(pid_t pid, const char *key)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    long kb = -1;
    size_t n = strlen(key);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, key, n) == 0 && line[n] == ':') {
            kb = strtol(line + n + 1, NULL, 10);
            break;
        }
    fclose(f);
    return kb;
}

/* True when the window shows more than one colour. */
static int window_has_content(xcb_connection_t *c, xcb_window_t w, uint16_t width, uint16_t height)
{
    xcb_get_image_reply_t *img = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, width, height, ~0u), NULL);
    if (!img)
        return 0;
    int len = xcb_get_image_data_length(img);
    const uint8_t *data = xcb_get_image_data(img);
    int varied = 0;
    if (img->depth >= 24 && len >= 4) {
        const uint32_t *px = (const uint32_t *)data;
        uint32_t first = px[0] & 0xffffff;
        for (int i = 1; i < len / 4; ++i)
            if ((px[i] & 0xffffff) != first) {
                varied = 1;
                break;
            }
    } else {
        for (int i = 1; i < len; ++i)
            if (data[i] != data[0]) {
                varied = 1;
                break;
            }
    }
    free(img);
    return varied;
}

static void stop_child(pid_t pid)
{
    int status;
    kill(-pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            goto group;
        usleep(10000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, &status, 0);
group:
    /* Anything the program forked into its group goes as well. */
    kill(-pid, SIGKILL);
}

int main(int argc, char **argv)
{
    double rss_delay = 1000, timeout = 20000;
    int opt, verbose = 0;
    while ((opt = getopt(argc, argv, "+r:t:v")) != -1) {
        switch (opt) {
        case 'v': ++verbose; break;
        case 'r': rss_delay = atof(optarg); break;
        case 't': timeout = atof(optarg); break;
        default: usage();
        }
    }
    if (optind >= argc)
        usage();

    int screen_no;
    xcb_connection_t *c = xcb_connect(NULL, &screen_no);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "mapwatch: cannot open the display\n");
        return 1;
    }
    const xcb_query_extension_reply_t *dext = xcb_get_extension_data(c, &xcb_damage_id);
    if (!dext || !dext->present) {
        fprintf(stderr, "mapwatch: the X server has no DAMAGE extension\n");
        return 1;
    }
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), NULL));
    const uint8_t damage_notify = dext->first_event + XCB_DAMAGE_NOTIFY;

    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen_no; ++i)
        xcb_screen_next(&it);
    xcb_window_t root = it.data->root;
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t ck = xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_generic_error_t *err = xcb_request_check(c, ck); /* also a round trip: the mask is in force */
    if (err) {
        fprintf(stderr, "mapwatch: cannot watch the root window\n");
        return 1;
    }

    int pfd[2];
    if (pipe2(pfd, O_CLOEXEC) != 0)
        return 1;
    pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        setpgid(0, 0);
        close(xcb_get_file_descriptor(c));
        close(pfd[0]);
        dup2(2, 1); /* stdout carries only the result line */
        double t = now_ms();
        /* Time 0 for the program's own marks (bench/startup/marks.c). */
        char t0[32];
        snprintf(t0, sizeof t0, "%.6f", t);
        setenv("MAPWATCH_T0_MS", t0, 1);
        if (write(pfd[1], &t, sizeof t) != sizeof t)
            _exit(127);
        execvp(argv[optind], argv + optind);
        int e = errno;
        if (write(pfd[1], &e, sizeof e) < 0)
            _exit(127);
        _exit(127);
    }
    setpgid(pid, pid);
    close(pfd[1]);
    double t0 = 0;
    int exec_errno = 0;
    if (read(pfd[0], &t0, sizeof t0) != sizeof t0) {
        fprintf(stderr, "mapwatch: the child did not start\n");
        return 1;
    }
    if (read(pfd[0], &exec_errno, sizeof exec_errno) == sizeof exec_errno) {
        fprintf(stderr, "mapwatch: cannot run %s: %s\n", argv[optind], strerror(exec_errno));
        waitpid(pid, NULL, 0);
        return 1;
    }
    close(pfd[0]);

    struct watched windows[MAX_WINDOWS];
    int nwindows = 0, mapped_top = -1, late = 0;
    xcb_window_t mapped = XCB_NONE;
    xcb_damage_damage_t mapped_damage = XCB_NONE;
    uint16_t width = 0, height = 0;
    double t_map = -1, t_expose = -1, t_paint = -1, t_last_damage = -1;
    int ndamage = 0, exited = 0, status = 0;
    long rss = -1, rss_anon = -1;

    struct pollfd pf = { .fd = xcb_get_file_descriptor(c), .events = POLLIN };
    for (;;) {
        double t = now_ms();
        if (t_map >= 0 && t - t_map >= rss_delay) {
            rss = status_kb(pid, "VmRSS");
            rss_anon = status_kb(pid, "RssAnon");
            break;
        }
        if (t_map < 0 && t - t0 >= timeout)
            break;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = 1;
            break;
        }
        double until = t_map >= 0 ? t_map + rss_delay : t0 + timeout;
        int wait = (int)(until - t) + 1;
        if (wait > 50)
            wait = 50; /* to notice an early exit of the program */
        if (xcb_connection_has_error(c))
            break;
        xcb_generic_event_t *ev = xcb_poll_for_event(c);
        if (!ev) {
            poll(&pf, 1, wait);
            continue;
        }
        double te = now_ms();
        uint8_t type = ev->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            xcb_create_notify_event_t *e = (xcb_create_notify_event_t *)ev;
            int top = -1;
            if (e->parent == root) {
                if (!e->override_redirect)
                    top = nwindows;
            } else {
                int p = find_window(windows, nwindows, e->parent);
                if (p >= 0)
                    top = windows[p].top;
            }
            if (top >= 0 && nwindows < MAX_WINDOWS) {
                /* Watched from its creation, so a paint right after the map is
                 * not missed; the Expose may go to a child that covers it. */
                struct watched *w = &windows[nwindows++];
                w->window = e->window;
                w->top = top;
                w->damage = XCB_NONE;
                if (top == nwindows - 1) {
                    w->damage = xcb_generate_id(c);
                    xcb_damage_create(c, w->damage, e->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                }
                uint32_t mask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
                w->watched_from = xcb_change_window_attributes(c, e->window, XCB_CW_EVENT_MASK, &mask).sequence;
                xcb_flush(c);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            xcb_map_notify_event_t *e = (xcb_map_notify_event_t *)ev;
            int i = find_window(windows, nwindows, e->window);
            if (t_map < 0 && e->event == root && !e->override_redirect && i >= 0 && windows[i].top == i) {
                t_map = te;
                mapped = e->window;
                mapped_top = i;
                mapped_damage = windows[i].damage;
                /* An event carries the sequence number of the last of our
                 * requests done before it: a smaller one means the program
                 * mapped the window before the watch on it was set. */
                late = (int)(ev->full_sequence - windows[i].watched_from) < 0;
                if (verbose)
                    fprintf(stderr, "%8.2f map 0x%x\n", te - t0, mapped);
            }
        } else if (type == XCB_EXPOSE) {
            xcb_expose_event_t *e = (xcb_expose_event_t *)ev;
            int i = find_window(windows, nwindows, e->window);
            if (t_map >= 0 && t_expose < 0 && i >= 0 && windows[i].top == mapped_top) {
                t_expose = te;
                if (verbose)
                    fprintf(stderr, "%8.2f expose 0x%x\n", te - t0, e->window);
            }
        } else if (type == damage_notify) {
            xcb_damage_notify_event_t *e = (xcb_damage_notify_event_t *)ev;
            if (mapped != XCB_NONE && e->damage == mapped_damage) {
                width = e->geometry.width;
                height = e->geometry.height;
                int by_server = t_expose < 0;
                if (!by_server) {
                    if (t_paint < 0)
                        t_paint = te;
                    t_last_damage = te;
                    ++ndamage;
                }
                if (verbose)
                    fprintf(stderr, "%8.2f damage %d,%d %ux%u%s, window %s\n", te - t0, e->area.x, e->area.y,
                            e->area.width, e->area.height, by_server ? " by the server" : "",
                            window_has_content(c, mapped, width, height) ? "varied" : "one colour");
            }
        }
        free(ev);
    }

    if (mapped != XCB_NONE && !exited) {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, mapped), NULL);
        if (g) {
            width = g->width;
            height = g->height;
            free(g);
        }
    }
    if (!exited)
        stop_child(pid);
    xcb_disconnect(c);

    if (t_map < 0) {
        if (exited)
            fprintf(stderr, "mapwatch: %s ended (status %d) before it mapped a window\n", argv[optind], status);
        else
            fprintf(stderr, "mapwatch: %s mapped no window in %.0f ms\n", argv[optind], timeout);
        return 1;
    }
    if (exited) {
        fprintf(stderr, "mapwatch: %s ended (status %d) within %.0f ms of its map\n", argv[optind], status, rss_delay);
        return 1;
    }
    if (!late && t_expose < 0 && ndamage == 0)
        fprintf(stderr, "mapwatch: no Expose seen for the window of %s; no paint time\n", argv[optind]);
    if (late) {
        fprintf(stderr, "mapwatch: %s mapped its window before the watch on it was set; no paint time\n",
                argv[optind]);
        t_paint = t_last_damage = -1;
    }
    printf("map_ms=%.2f paint_ms=%.2f last_damage_ms=%.2f damages=%d rss_kb=%ld rss_anon_kb=%ld width=%u height=%u\n",
           t_map - t0, t_paint >= 0 ? t_paint - t0 : -1.0, t_last_damage >= 0 ? t_last_damage - t0 : -1.0, ndamage,
           rss, rss_anon, width, height);
    return 0;
}
