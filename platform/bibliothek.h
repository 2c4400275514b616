// Shared libraries loaded at run time (the plug-ins): open, look up a
// function, close. Only symbols that the library itself defines are handed
// out: dlsym also searches the libraries it depends on, and a plug-in
// without its own `close` must never get the C library's close(2).
//
// Loading runs the library's code, so a plug-in is loaded only from a file
// that nobody but the user the program runs as, or root, could have put or
// changed there: the folder and the file belong to one of them and neither
// group nor others may write them (a folder with the sticky bit is writable
// for others all the same). The folder is opened once, the file is opened
// once through that folder's descriptor and judged by what was opened, and
// the loader is handed that very file, so nothing can be swapped in between.
#pragma once

#include <memory>
#include <string>
#include <vector>

// The loader's reason `dlfehler` (dlerror's English text, "<object>: <reason>") for the
// library at `pfad` as a German sentence naming the file (`anzeigename`, or the name in
// `pfad` when it is empty) and, where another library is to blame, that library.
std::string ladefehlerText(const std::string& pfad, const std::string& dlfehler, const std::string& anzeigename = "");

// A library file of a c_Bibliotheksordner, open and found fit to be loaded.
class c_Bibliotheksdatei {
public:
    ~c_Bibliotheksdatei();
    c_Bibliotheksdatei(const c_Bibliotheksdatei&) = delete;
    c_Bibliotheksdatei& operator=(const c_Bibliotheksdatei&) = delete;

    // The file's name in its folder.
    const std::string& getName() const { return k_name; }
    // The path by which the loader reaches the open file itself ("/proc/self/fd/N").
    const std::string& getLadepfad() const { return k_ladepfad; }

private:
    friend class c_Bibliotheksordner;
    c_Bibliotheksdatei(int fd, std::string name);
    int k_fd;
    std::string k_name;
    std::string k_ladepfad;
};

// A folder of libraries, opened once; a link is followed, and the folder it leads to counts.
class c_Bibliotheksordner {
public:
    // `anzeige` names the folder in the reasons ("plugins").
    c_Bibliotheksordner(const std::string& pfad, const std::string& anzeige);
    ~c_Bibliotheksordner();
    c_Bibliotheksordner(const c_Bibliotheksordner&) = delete;
    c_Bibliotheksordner& operator=(const c_Bibliotheksordner&) = delete;

    // The names of the entries that end in `endung` and are ordinary files (a link counts
    // by what it leads to), in name order; none when the folder cannot be read.
    std::vector<std::string> dateien(const char* endung) const;
    // Opens the entry `name` for loading. Null when it may not be loaded; `grund` then
    // says why, in German, about the folder ("Der Ordner plugins ...") or the file ("Sie ...").
    std::unique_ptr<c_Bibliotheksdatei> oeffnen(const std::string& name, std::string* grund) const;

private:
    int k_fd;
    std::string k_mangel;  // why nothing in this folder may be loaded; empty when it may
};

class c_Bibliothek {
public:
    // Loads the library at `pfad` (all symbols resolved at once, kept local).
    // Null when it cannot be loaded; `fehler` (optional) then holds the
    // loader's reason in German (ladefehlerText).
    static std::unique_ptr<c_Bibliothek> oeffnen(const std::string& pfad, std::string* fehler);
    // Loads the open file `datei` itself; `fehler` names it by its name in its folder.
    static std::unique_ptr<c_Bibliothek> oeffnen(const c_Bibliotheksdatei& datei, std::string* fehler);
    // Releases this load; the library is unloaded with its last load.
    ~c_Bibliothek();
    c_Bibliothek(const c_Bibliothek&) = delete;
    c_Bibliothek& operator=(const c_Bibliothek&) = delete;

    // The address of the symbol `name` when it lies in this library itself, else null.
    void* symbol(const char* name) const;
    // The plug-in look-up: "_" + name first, then name; null when neither lies in this library.
    void* funktion(const std::string& name) const;

    const std::string& getPfad() const { return k_pfad; }

private:
    // Loads `pfad`; a failure names the file `name` (empty: the name in `pfad`).
    static std::unique_ptr<c_Bibliothek> laden(const std::string& pfad, const std::string& name, std::string* fehler);
    c_Bibliothek(void* handle, std::string pfad);
    void* k_handle;
    void* k_linkmap;  // the library's own entry in the loader's list
    std::string k_pfad;
};
