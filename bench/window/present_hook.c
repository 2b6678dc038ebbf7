/* Preloaded into a program under measurement, around SDL_RenderPresent:
     PRESENT_HOOK=first              exit as soon as the first frame has been presented
     PRESENT_HOOK=span:START:LENGTH  from START seconds after the first present, for LENGTH
                                     seconds, count presents and CPU time, then exit
   Writes one line to PRESENT_HOOK_OUT (or stderr):
     presents=N wall=S cpu=S maxrss_kib=K
   CPU time and peak memory are the whole process's (every thread), from getrusage. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static double cpu(void) {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (double)u.ru_utime.tv_sec + (double)u.ru_utime.tv_usec / 1e6 + (double)u.ru_stime.tv_sec +
           (double)u.ru_stime.tv_usec / 1e6;
}

static void report(long presents, double wall, double seconds) {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    const char* path = getenv("PRESENT_HOOK_OUT");
    FILE* out = path ? fopen(path, "w") : NULL;
    fprintf(out ? out : stderr, "presents=%ld wall=%.4f cpu=%.4f maxrss_kib=%ld\n", presents, wall, seconds,
            u.ru_maxrss);
    if (out) fclose(out);
    fflush(NULL);
    _exit(0);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    static int mode = -1; /* 0 first, 1 span */
    static double start, length, firstAt, spanWall, spanCpu;
    static long presents;
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (mode < 0) {
        const char* how = getenv("PRESENT_HOOK");
        mode = how && strncmp(how, "span:", 5) == 0 && sscanf(how + 5, "%lf:%lf", &start, &length) == 2;
        firstAt = now();
    }
    if (mode == 0) report(1, 0, cpu());
    const double t = now();
    if (spanWall == 0) {
        if (t - firstAt < start) return;
        spanWall = t;
        spanCpu = cpu();
        return;
    }
    ++presents;
    if (t - spanWall >= length) report(presents, t - spanWall, cpu() - spanCpu);
}
