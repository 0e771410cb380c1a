// Faults a disk, a filesystem or a terminal gives, injected into a child
// process by LD_PRELOAD: tests start the program (or a copy of the test
// program) with this library and one of the variables below.
//
// VEXILO_FAULT_READ_PATH=/abs/file and VEXILO_FAULT_READ_AT=k
//   The k-th read() (1 for the first) of any descriptor open on that file
//   fails with EIO, as a failing disk or a network filesystem returns it.
//   Every read of the file counts, through any descriptor or name of it.
//   VEXILO_FAULT_READ_AT=k+ fails the k-th and every later one.
//
// VEXILO_FAULT_CHANGE_PATH=/abs/prefix, VEXILO_FAULT_CHANGE_FROM=text and
// VEXILO_FAULT_CHANGE_TO=text
//   Every read() of a file whose path starts with the prefix gives text TO
//   where the file holds text FROM, as a disk that returns other bytes than
//   it was given. TO may be shorter than FROM (a file that reads back cut),
//   never longer. Only text within one read() is found.
//
// VEXILO_FAULT_NOLOCK_PATH=/abs/prefix
//   Every fcntl() record lock (F_SETLK, F_SETLKW, F_GETLK and their
//   open-file forms) on a file whose path starts with the prefix fails with
//   ENOLCK, as on NFS without its lock manager.
//   VEXILO_FAULT_NOLOCK_ERRNO=ENOSYS makes them fail with ENOSYS instead,
//   as on a filesystem that knows no locks at all.
//
// VEXILO_FAULT_SYNC_PATH=/abs/prefix
//   Every fsync() and fdatasync() of a file whose path starts with the
//   prefix fails with EIO, as a disk that could not write what it was
//   given reports it.
//
// VEXILO_FAULT_CREATE_PATH=/abs/file and VEXILO_FAULT_CREATE_ERRNO=EIO
//   Every open() that may create that very file (O_CREAT) fails with that
//   error (EIO, EACCES or ENOSPC), as a disk that fails one file's creation
//   while it has room for more bytes.
//
// VEXILO_FAULT_MEMFD_ERRNO=ENOSYS (or EPERM, EMFILE)
//   Every memfd_create() fails with that error: a seccomp filter that
//   refuses the call (ENOSYS, EPERM), or every descriptor in use (EMFILE).
//
// VEXILO_FAULT_OPENDIR_PATH=/abs/prefix and VEXILO_FAULT_OPENDIR_FAILS=n
//   The first n opendir() of a folder whose path starts with the prefix fail
//   with EMFILE, as when every descriptor of the process is in use.
//
// VEXILO_FAULT_KILL_RENAME=/abs/prefix
//   The process is killed (SIGKILL) at the first rename() of a file whose
//   name starts with the prefix, before it is renamed, as a power loss or
//   kill -9 between two steps of a save leaves the files.
//
// VEXILO_FAULT_HIDE_POLLOUT=1
//   poll() and ppoll() never report a terminal writable: a UART's tty
//   reports POLLOUT only while fewer than 256 bytes are pending, so a
//   device that reads slowly keeps it off for good. POLLOUT is taken out
//   of what is asked, so the call sleeps as it would on such a terminal.
//
// VEXILO_FAULT_RECV_MOST=n
//   Every recv() reads at most n bytes, as a console too slow to read what
//   a peer that sends without end gives it.
//
// Always: each poll() or ppoll() that asks a terminal for POLLOUT with a
// timeout other than zero, a wait for a serial port's room, is counted;
// vexiloTerminalWaits() returns the count so far.
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

static int pathOf(int fd, char *path, size_t size)
{
    char name[64];
    snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    const ssize_t got = readlink(name, path, size - 1);
    if (got < 0)
        return 0;
    path[got] = '\0';
    return 1;
}

// --- read() failing with EIO -------------------------------------------------------

static long readsSeen;

static int readFails(int fd)
{
    const char *file = getenv("VEXILO_FAULT_READ_PATH");
    const char *at = getenv("VEXILO_FAULT_READ_AT");
    if (!file || !at || !*file || !*at)
        return 0;
    char path[PATH_MAX];
    if (!pathOf(fd, path, sizeof path) || strcmp(path, file) != 0)
        return 0;
    const long wanted = strtol(at, NULL, 10);
    const int onwards = at[strlen(at) - 1] == '+';
    const long seen = __atomic_add_fetch(&readsSeen, 1, __ATOMIC_SEQ_CST);
    return onwards ? seen >= wanted : seen == wanted;
}

static int underPrefix(int fd, const char *variable);

// The count bytes read into buffer, each FROM in them made TO; the count
// left.
static ssize_t changed(int fd, char *buffer, ssize_t count)
{
    const char *from = getenv("VEXILO_FAULT_CHANGE_FROM");
    const char *to = getenv("VEXILO_FAULT_CHANGE_TO");
    if (count <= 0 || !from || !to || !*from || strlen(to) > strlen(from)
        || !underPrefix(fd, "VEXILO_FAULT_CHANGE_PATH"))
        return count;
    const size_t fromLength = strlen(from);
    const size_t toLength = strlen(to);
    ssize_t at = 0;
    while (at + (ssize_t)fromLength <= count) {
        if (memcmp(buffer + at, from, fromLength) != 0) {
            ++at;
            continue;
        }
        memcpy(buffer + at, to, toLength);
        memmove(buffer + at + toLength, buffer + at + fromLength,
                (size_t)(count - at - (ssize_t)fromLength));
        count -= (ssize_t)(fromLength - toLength);
        at += (ssize_t)toLength;
    }
    return count;
}

typedef ssize_t (*ReadFunction)(int, void *, size_t);

ssize_t read(int fd, void *buffer, size_t count)
{
    static ReadFunction real;
    if (!real)
        real = (ReadFunction)dlsym(RTLD_NEXT, "read");
    if (readFails(fd)) {
        errno = EIO;
        return -1;
    }
    return changed(fd, buffer, real(fd, buffer, count));
}

ssize_t __read_chk(int fd, void *buffer, size_t count, size_t size)
{
    (void)size;
    return read(fd, buffer, count);
}

// --- recv() reading a few bytes at a time ---------------------------------------

typedef ssize_t (*RecvFunction)(int, void *, size_t, int);

ssize_t recv(int fd, void *buffer, size_t count, int flags)
{
    static RecvFunction real;
    if (!real)
        real = (RecvFunction)dlsym(RTLD_NEXT, "recv");
    const char *most = getenv("VEXILO_FAULT_RECV_MOST");
    if (most) {
        const long n = strtol(most, NULL, 10);
        if (n > 0 && (size_t)n < count)
            count = (size_t)n;
    }
    return real(fd, buffer, count, flags);
}

ssize_t __recv_chk(int fd, void *buffer, size_t count, size_t size, int flags)
{
    (void)size;
    return recv(fd, buffer, count, flags);
}

// --- record locks failing with ENOLCK ---------------------------------------------

static int isLockCommand(int command)
{
    switch (command) {
    case F_SETLK:
    case F_SETLKW:
    case F_GETLK:
#ifdef F_OFD_SETLK
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
    case F_OFD_GETLK:
#endif
        return 1;
    default:
        return 0;
    }
}

// Whether fd is open on a file whose path starts with the prefix the
// variable names.
static int underPrefix(int fd, const char *variable)
{
    const char *prefix = getenv(variable);
    if (!prefix || !*prefix)
        return 0;
    char path[PATH_MAX];
    return pathOf(fd, path, sizeof path) && strncmp(path, prefix, strlen(prefix)) == 0;
}

static int lockFails(int fd, int command)
{
    return isLockCommand(command) && underPrefix(fd, "VEXILO_FAULT_NOLOCK_PATH");
}

static int lockError(void)
{
    const char *name = getenv("VEXILO_FAULT_NOLOCK_ERRNO");
    return name && strcmp(name, "ENOSYS") == 0 ? ENOSYS : ENOLCK;
}

typedef int (*FcntlFunction)(int, int, ...);

static int forward(const char *name, int fd, int command, va_list arguments)
{
    static FcntlFunction real[2];
    const int which = strcmp(name, "fcntl") == 0 ? 0 : 1;
    if (!real[which])
        real[which] = (FcntlFunction)dlsym(RTLD_NEXT, name);
    if (!real[which])
        real[which] = (FcntlFunction)dlsym(RTLD_NEXT, "fcntl");
    // Every fcntl command takes one argument at most, an int or a pointer:
    // passed on as a pointer-sized word, as the kernel reads it.
    void *argument = va_arg(arguments, void *);
    if (lockFails(fd, command)) {
        errno = lockError();
        return -1;
    }
    return real[which](fd, command, argument);
}

int fcntl(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    const int result = forward("fcntl", fd, command, arguments);
    va_end(arguments);
    return result;
}

int fcntl64(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    const int result = forward("fcntl64", fd, command, arguments);
    va_end(arguments);
    return result;
}

// --- syncs failing with EIO ---------------------------------------------------------

typedef int (*SyncFunction)(int);

static int failingSync(const char *name, int fd)
{
    static SyncFunction real[2];
    const int which = strcmp(name, "fsync") == 0 ? 0 : 1;
    if (!real[which])
        real[which] = (SyncFunction)dlsym(RTLD_NEXT, name);
    if (underPrefix(fd, "VEXILO_FAULT_SYNC_PATH")) {
        errno = EIO;
        return -1;
    }
    return real[which](fd);
}

int fsync(int fd)
{
    return failingSync("fsync", fd);
}

int fdatasync(int fd)
{
    return failingSync("fdatasync", fd);
}

// --- a file's creation refused -----------------------------------------------------

static int creationError(const char *path, int flags)
{
    const char *file = getenv("VEXILO_FAULT_CREATE_PATH");
    const char *error = getenv("VEXILO_FAULT_CREATE_ERRNO");
    if (!(flags & O_CREAT) || !file || !*file || !error || strcmp(path, file) != 0)
        return 0;
    return strcmp(error, "EACCES") == 0 ? EACCES : strcmp(error, "ENOSPC") == 0 ? ENOSPC : EIO;
}

typedef int (*OpenFunction)(const char *, int, ...);

static int opened(const char *name, const char *path, int flags, va_list arguments)
{
    static OpenFunction real[2];
    const int which = strcmp(name, "open") == 0 ? 0 : 1;
    if (!real[which])
        real[which] = (OpenFunction)dlsym(RTLD_NEXT, name);
    // The mode is there only for a file that may be created.
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE
        ? (mode_t)va_arg(arguments, int)
        : 0;
    const int error = creationError(path, flags);
    if (error) {
        errno = error;
        return -1;
    }
    return real[which](path, flags, mode);
}

int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int fd = opened("open", path, flags, arguments);
    va_end(arguments);
    return fd;
}

int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int fd = opened("open64", path, flags, arguments);
    va_end(arguments);
    return fd;
}

// --- memfd_create refused ----------------------------------------------------------

typedef int (*MemfdFunction)(const char *, unsigned int);

int memfd_create(const char *name, unsigned int flags)
{
    static MemfdFunction real;
    const char *refused = getenv("VEXILO_FAULT_MEMFD_ERRNO");
    if (refused && *refused) {
        errno = strcmp(refused, "EPERM") == 0 ? EPERM
            : strcmp(refused, "EMFILE") == 0  ? EMFILE
                                              : ENOSYS;
        return -1;
    }
    if (!real)
        real = (MemfdFunction)dlsym(RTLD_NEXT, "memfd_create");
    return real(name, flags);
}

// --- opendir() failing with EMFILE --------------------------------------------------

static long opendirsSeen;

typedef DIR *(*OpendirFunction)(const char *);

DIR *opendir(const char *name)
{
    static OpendirFunction real;
    if (!real)
        real = (OpendirFunction)dlsym(RTLD_NEXT, "opendir");
    const char *prefix = getenv("VEXILO_FAULT_OPENDIR_PATH");
    const char *fails = getenv("VEXILO_FAULT_OPENDIR_FAILS");
    if (prefix && *prefix && fails && *fails && strncmp(name, prefix, strlen(prefix)) == 0
        && __atomic_add_fetch(&opendirsSeen, 1, __ATOMIC_SEQ_CST) <= strtol(fails, NULL, 10)) {
        errno = EMFILE;
        return NULL;
    }
    return real(name);
}

// --- terminals that never report POLLOUT -----------------------------------------

static int hidingPollout(void)
{
    const char *hide = getenv("VEXILO_FAULT_HIDE_POLLOUT");
    return hide && strcmp(hide, "1") == 0;
}

// Takes POLLOUT out of what is asked of each terminal; what was asked is
// kept in asked, to be given back after the call.
static void hide(struct pollfd *fds, nfds_t count, short *asked)
{
    for (nfds_t i = 0; i < count; ++i) {
        asked[i] = fds[i].events;
        if (fds[i].fd >= 0 && (fds[i].events & POLLOUT) && isatty(fds[i].fd))
            fds[i].events &= ~(POLLOUT | POLLWRNORM);
    }
}

static void giveBack(struct pollfd *fds, nfds_t count, const short *asked)
{
    for (nfds_t i = 0; i < count; ++i)
        fds[i].events = asked[i];
}

// --- waits for a terminal's room, counted ------------------------------------------

static long terminalWaits;

long vexiloTerminalWaits(void)
{
    return __atomic_load_n(&terminalWaits, __ATOMIC_SEQ_CST);
}

static void countWaits(const struct pollfd *fds, nfds_t count, int waits)
{
    if (!waits)
        return;
    for (nfds_t i = 0; i < count; ++i) {
        if (fds[i].fd >= 0 && (fds[i].events & (POLLOUT | POLLWRNORM)) && isatty(fds[i].fd)) {
            __atomic_add_fetch(&terminalWaits, 1, __ATOMIC_SEQ_CST);
            return;
        }
    }
}

typedef int (*PollFunction)(struct pollfd *, nfds_t, int);
typedef int (*PpollFunction)(struct pollfd *, nfds_t, const struct timespec *, const sigset_t *);

int poll(struct pollfd *fds, nfds_t count, int timeout)
{
    static PollFunction real;
    if (!real)
        real = (PollFunction)dlsym(RTLD_NEXT, "poll");
    countWaits(fds, count, timeout != 0);
    if (!hidingPollout() || count > 1024)
        return real(fds, count, timeout);
    short asked[1024];
    hide(fds, count, asked);
    const int result = real(fds, count, timeout);
    giveBack(fds, count, asked);
    return result;
}

int __poll_chk(struct pollfd *fds, nfds_t count, int timeout, size_t size)
{
    (void)size;
    return poll(fds, count, timeout);
}

int ppoll(struct pollfd *fds, nfds_t count, const struct timespec *timeout, const sigset_t *mask)
{
    static PpollFunction real;
    if (!real)
        real = (PpollFunction)dlsym(RTLD_NEXT, "ppoll");
    countWaits(fds, count, !timeout || timeout->tv_sec != 0 || timeout->tv_nsec != 0);
    if (!hidingPollout() || count > 1024)
        return real(fds, count, timeout, mask);
    short asked[1024];
    hide(fds, count, asked);
    const int result = real(fds, count, timeout, mask);
    giveBack(fds, count, asked);
    return result;
}

int __ppoll_chk(struct pollfd *fds, nfds_t count, const struct timespec *timeout,
                const sigset_t *mask, size_t size)
{
    (void)size;
    return ppoll(fds, count, timeout, mask);
}

// --- A kill at a rename ---------------------------------------------------------

typedef int (*RenameFunction)(const char *, const char *);
typedef int (*RenameatFunction)(int, const char *, int, const char *);
typedef int (*Renameat2Function)(int, const char *, int, const char *, unsigned int);

static void killAtRename(const char *from)
{
    const char *prefix = getenv("VEXILO_FAULT_KILL_RENAME");
    if (prefix && *prefix && strncmp(from, prefix, strlen(prefix)) == 0)
        raise(SIGKILL);
}

int rename(const char *from, const char *to)
{
    static RenameFunction real;
    if (!real)
        real = (RenameFunction)dlsym(RTLD_NEXT, "rename");
    killAtRename(from);
    return real(from, to);
}

// The names are taken as given: the callers of interest pass whole paths.
int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    static RenameatFunction real;
    if (!real)
        real = (RenameatFunction)dlsym(RTLD_NEXT, "renameat");
    killAtRename(from);
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    static Renameat2Function real;
    if (!real)
        real = (Renameat2Function)dlsym(RTLD_NEXT, "renameat2");
    killAtRename(from);
    return real(fromDir, from, toDir, to, flags);
}
