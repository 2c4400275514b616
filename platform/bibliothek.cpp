/*
 * Loads plug-in libraries only after judging them, and turns the loader's English failures into
 * German sentences. A c_Bibliotheksordner opens its folder once and records why nothing in it may
 * be loaded. Its oeffnen opens an entry through that folder's descriptor, judges the opened file
 * by fstat, and wraps the descriptor in a c_Bibliotheksdatei. c_Bibliothek::oeffnen hands that
 * file's /proc/self/fd path to dlopen, so the c_Bibliotheksdatei must still be alive while it
 * loads. c_Bibliothek remembers its own link-map entry, so that symbol hands out only addresses
 * defined in the library itself.
 */
#include "platform/bibliothek.h"

#include "platform/systemfehler.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace {

// The text after the last slash, or the whole string when there is none; "dir/" gives "".
std::string dateiname(const std::string& pfad) {
    const std::size_t schnitt = pfad.find_last_of('/');
    return schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
}

bool enthaelt(const std::string& text, const char* teil) { return text.find(teil) != std::string::npos; }

// "dem Benutzer nobody", or by number for a user without a name.
std::string demBenutzer(uid_t uid) {
    passwd eintrag{};
    passwd* gefunden = nullptr;
    // A fixed buffer: when the look-up fails, finds no entry or needs more room (ERANGE), the user
    // is named by number instead.
    std::vector<char> puffer(16384);
    if (::getpwuid_r(uid, &eintrag, puffer.data(), puffer.size(), &gefunden) == 0 && gefunden)
        return std::string("dem Benutzer ") + gefunden->pw_name;
    return "dem Benutzer mit der Nummer " + std::to_string(uid);
}

// Why no code may be loaded from the file or folder `wer` with the status `st`; empty when
// nobody but the user the program runs as, or root, can have put or changed it.
std::string mangel(const struct stat& st, const std::string& wer) {
    // The effective uid is the user the process acts as, so a file of that user or of root passes.
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return wer + " gehört nicht Ihnen, sondern " + demBenutzer(st.st_uid) + ".";
    // The sticky bit does not excuse this: a folder with mode 01777 has S_IWOTH set and is
    // rejected.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return wer + " ist für andere Benutzer beschreibbar.";
    return "";
}

}  // namespace

std::string ladefehlerText(const std::string& pfad, const std::string& dlfehler, const std::string& anzeigename) {
    const std::string name = anzeigename.empty() ? dateiname(pfad) : anzeigename;
    // The loader names the object it failed on first: the file itself, or a library it needs.
    std::string objekt, grund = dlfehler;
    // Example: with pfad "/p/a.so", the text "/p/a.so: invalid ELF header" leaves objekt empty and
    // grund as "invalid ELF header".
    if (dlfehler.compare(0, pfad.size() + 2, pfad + ": ") == 0) {
        grund = dlfehler.substr(pfad.size() + 2);
    } else if (const std::size_t p = dlfehler.find(": "); p != std::string::npos) {
        // Otherwise the text before the first ": " is taken as the object, e.g. "libx.so.1" in
        // "libx.so.1: cannot open shared object file: ...".
        objekt = dlfehler.substr(0, p);
        grund = dlfehler.substr(p + 2);
        // An object that is the file itself, by path or by name, counts as the file's own failure.
        if (objekt == pfad || dateiname(objekt) == name) objekt.clear();
    }
    const bool fremd = !objekt.empty();

    if (enthaelt(grund, "undefined symbol: ")) {
        // 18 is the length of "undefined symbol: ". The name ends at the first comma or space, so
        // "undefined symbol: foo, version X" yields "foo".
        std::string symbol = grund.substr(grund.find("undefined symbol: ") + 18);
        symbol = symbol.substr(0, symbol.find_first_of(", "));
        return fremd ? "Die Bibliothek " + objekt + ", die die Datei " + name + " benötigt, verwendet das Symbol " +
                           symbol + ", das nirgends definiert ist."
                     : "Die Datei " + name + " verwendet das Symbol " + symbol + ", das nirgends definiert ist.";
    }
    if (enthaelt(grund, "version `") && enthaelt(grund, "not found")) {
        // 9 is the length of "version `". The version runs to the closing apostrophe, so "version
        // `GLIBC_2.34' not found" yields "GLIBC_2.34".
        std::string version = grund.substr(grund.find("version `") + 9);
        version = version.substr(0, version.find('\''));
        return "Die Datei " + name + " braucht die Fassung " + version + " der Bibliothek " +
               (fremd ? objekt : name) + ", die es auf diesem Rechner nicht gibt.";
    }
    // Reasons about another library are answered before the file's own checks, so that the file is
    // not blamed for a dependency.
    if (fremd) {
        if (enthaelt(grund, "No such file or directory"))
            return "Die Bibliothek " + objekt + ", die die Datei " + name + " benötigt, wurde nicht gefunden.";
        if (enthaelt(grund, "Permission denied") || enthaelt(grund, "Operation not permitted"))
            return "Auf die Bibliothek " + objekt + ", die die Datei " + name +
                   " benötigt, besteht keine Zugriffsberechtigung.";
        return "Die Bibliothek " + objekt + ", die die Datei " + name + " benötigt, konnte nicht geladen werden.";
    }
    if (enthaelt(grund, "file too short")) return "Die Datei " + name + " ist keine ladbare Bibliothek (zu kurz).";
    if (enthaelt(grund, "invalid ELF header"))
        return "Die Datei " + name + " ist keine ladbare Bibliothek (ungültiger Dateikopf).";
    if (enthaelt(grund, "wrong ELF class: ELFCLASS32"))
        return "Die Datei " + name + " ist eine 32-Bit-Bibliothek und passt nicht zu diesem Programm.";
    if (enthaelt(grund, "wrong ELF class: ELFCLASS64"))
        return "Die Datei " + name + " ist eine 64-Bit-Bibliothek und passt nicht zu diesem Programm.";
    if (enthaelt(grund, "No such file or directory")) {
        // The loader says the same of a library built for another kind of processor.
        struct stat st;
        // A successful stat means the file itself is there.
        if (::stat(pfad.c_str(), &st) == 0)
            return "Die Datei " + name + " ist für einen anderen Prozessortyp gebaut und kann nicht geladen werden.";
        return "Die Datei " + name + " wurde nicht gefunden.";
    }
    if (enthaelt(grund, "Permission denied") || enthaelt(grund, "Operation not permitted"))
        return "Auf die Datei " + name + " besteht keine Zugriffsberechtigung.";
    return "Die Datei " + name + " konnte nicht als Bibliothek geladen werden.";
}

// ---------------------------------------------------------------- c_Bibliotheksdatei

c_Bibliotheksdatei::c_Bibliotheksdatei(int fd, std::string name)
    : k_fd(fd), k_name(std::move(name)), k_ladepfad("/proc/self/fd/" + std::to_string(fd)) {}

c_Bibliotheksdatei::~c_Bibliotheksdatei() {
    // The loader knows a library by the name it was loaded under and hands out what it holds
    // under that name without looking at the file again. While a library stays loaded under
    // this descriptor's name (one that cannot be unloaded, or one loaded elsewhere as well),
    // the descriptor stays open, so that the name never leads to another file.
    if (void* noch = dlopen(k_ladepfad.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
        // This dlclose drops only the reference that the RTLD_NOLOAD check just took. The return
        // keeps the descriptor open for the rest of the process.
        dlclose(noch);
        return;
    }
    ::close(k_fd);
}

// ---------------------------------------------------------------- c_Bibliotheksordner

c_Bibliotheksordner::c_Bibliotheksordner(const std::string& pfad, const std::string& anzeige)
    : k_fd(::open(pfad.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // A folder that cannot be opened leaves k_mangel empty and k_fd negative. dateien then lists
    // nothing, and openat on -1 fails, so oeffnen reports the file as one that does not open.
    if (k_fd < 0) return;
    struct stat st {};
    const std::string ordner = "Der Ordner " + anzeige;
    // When the folder's status cannot be read, that failure becomes the verdict, so nothing is
    // loaded from a folder that was never judged.
    k_mangel = ::fstat(k_fd, &st) == 0 ? mangel(st, ordner)
                                       : ordner + " lässt sich nicht prüfen (" + systemFehlerText(errno) + ").";
}

c_Bibliotheksordner::~c_Bibliotheksordner() {
    if (k_fd >= 0) ::close(k_fd);
}

std::vector<std::string> c_Bibliotheksordner::dateien(const char* endung) const {
    std::vector<std::string> namen;
    // fdopendir takes over the descriptor it is given and closedir closes it. A copy keeps k_fd
    // open for the later openat calls.
    const int kopie = k_fd < 0 ? -1 : ::fcntl(k_fd, F_DUPFD_CLOEXEC, 0);
    DIR* ordner = kopie < 0 ? nullptr : ::fdopendir(kopie);
    if (!ordner) {
        if (kopie >= 0) ::close(kopie);
        return namen;
    }
    ::rewinddir(ordner);  // the copy shares its position with k_fd
    while (const dirent* e = ::readdir(ordner)) {
        struct stat st {};
        // fstatat with flags 0 follows links, so a link to an ordinary file is listed even though
        // oeffnen later refuses it. extension() is the last dot part: "a.so.1" gives ".1".
        if (std::filesystem::path(e->d_name).extension() == endung && ::fstatat(k_fd, e->d_name, &st, 0) == 0 &&
            S_ISREG(st.st_mode))
            namen.emplace_back(e->d_name);
    }
    ::closedir(ordner);
    // Byte-wise order, independent of the order readdir happens to return.
    std::sort(namen.begin(), namen.end());
    return namen;
}

std::unique_ptr<c_Bibliotheksdatei> c_Bibliotheksordner::oeffnen(const std::string& name, std::string* grund) const {
    // `grund` is optional. The nullptr the lambda returns becomes an empty unique_ptr at each
    // return.
    auto abgelehnt = [grund](std::string warum) {
        if (grund) *grund = std::move(warum);
        return nullptr;
    };
    // The folder's verdict is checked before any file is opened.
    if (!k_mangel.empty()) return abgelehnt(k_mangel);
    // A link is not followed: what it leads to lies outside the folder that was judged.
    const int fd = ::openat(k_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // ELOOP is what O_NOFOLLOW reports for a link. O_NONBLOCK keeps the open from waiting on a
    // FIFO, which fstat then rejects as no ordinary file.
    if (fd < 0)
        return abgelehnt(errno == ELOOP ? "Sie ist ein symbolischer Link; geladen werden nur gewöhnliche Dateien."
                                        : "Sie lässt sich nicht öffnen (" + systemFehlerText(errno) + ").");
    struct stat st {};
    // Judged by fstat on the descriptor itself, which is the very file the loader is later given.
    std::string warum =
        ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ? "Sie ist keine gewöhnliche Datei." : mangel(st, "Sie");
    if (!warum.empty()) {
        ::close(fd);
        return abgelehnt(std::move(warum));
    }
    return std::unique_ptr<c_Bibliotheksdatei>(new c_Bibliotheksdatei(fd, name));
}

// ---------------------------------------------------------------- c_Bibliothek

std::unique_ptr<c_Bibliothek> c_Bibliothek::oeffnen(const std::string& pfad, std::string* fehler) {
    // An empty name makes ladefehlerText name the file by the last part of `pfad`.
    return laden(pfad, "", fehler);
}

std::unique_ptr<c_Bibliothek> c_Bibliothek::oeffnen(const c_Bibliotheksdatei& datei, std::string* fehler) {
    // Failures name the file by its folder name rather than by the /proc/self/fd path.
    return laden(datei.getLadepfad(), datei.getName(), fehler);
}

std::unique_ptr<c_Bibliothek> c_Bibliothek::laden(const std::string& pfad, const std::string& name, std::string* fehler) {
    // Clears any earlier error, so that the dlerror after a failure reports this dlopen.
    dlerror();
    void* handle = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (fehler) {
            const char* grund = dlerror();
            *fehler = ladefehlerText(pfad, grund ? grund : "", name);
        }
        return nullptr;
    }
    return std::unique_ptr<c_Bibliothek>(new c_Bibliothek(handle, pfad));
}

c_Bibliothek::c_Bibliothek(void* handle, std::string pfad) : k_handle(handle), k_linkmap(nullptr), k_pfad(std::move(pfad)) {
    link_map* lm = nullptr;
    // When dlinfo fails, k_linkmap stays null and symbol answers null for every name.
    if (dlinfo(k_handle, RTLD_DI_LINKMAP, &lm) == 0) k_linkmap = lm;
}

c_Bibliothek::~c_Bibliothek() { dlclose(k_handle); }

void* c_Bibliothek::symbol(const char* name) const {
    if (!k_linkmap) return nullptr;
    // A symbol whose address is null cannot be told apart from a missing one, and both give null.
    dlerror();
    void* adresse = dlsym(k_handle, name);
    if (!adresse) return nullptr;
    Dl_info info;
    link_map* herkunft = nullptr;
    // dladdr1 with RTLD_DL_LINKMAP yields the entry of the object the address lies in. For a
    // plug-in without its own close, dlsym finds the C library's close, whose entry differs from
    // k_linkmap, so null is returned.
    if (!dladdr1(adresse, &info, reinterpret_cast<void**>(&herkunft), RTLD_DL_LINKMAP) || herkunft != k_linkmap)
        return nullptr;
    return adresse;
}

void* c_Bibliothek::funktion(const std::string& name) const {
    // For "init", "_init" is tried first and then "init".
    if (void* p = symbol(("_" + name).c_str())) return p;
    return symbol(name.c_str());
}
