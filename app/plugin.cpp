/*
 * Loads each ".so" library in the plugins folder as a c_Plugin and drives its C functions. The
 * constructor probes a library for "hasgui" and "getname", and only a plug-in that reports a
 * window keeps a load of its own with its seven call functions looked up. Every call into a
 * plug-in goes through beobachte, which records the widgets the call created so they can be
 * deleted before that load is released. c_Pluginliste numbers the loaded plug-ins with menu ids
 * and deletes them in closeAll. ladeNachErweiterung and updatesv reload the data store after a
 * plug-in may have rewritten it, and updatesv hands the reload to the window's thread under a
 * lock.
 */
#include "app/plugin.h"

#include "app/hauptfenster.h"
#include "model/schulverwaltung/schulverwaltung.h"
#include "platform/ui/meldung.h"

#include <QApplication>
#include <QSet>
#include <QThread>

#include <mutex>

const char* const PLUGIN_ORDNER = "plugins";

namespace {
using HasGui = int (*)();
using GetName = const char* (*)();
using Start = void (*)(void*);

template <class F>
F als(void* p) {
    return reinterpret_cast<F>(p);
}
}  // namespace

// ---------------------------------------------------------------- c_Plugin

c_Plugin::c_Plugin(std::unique_ptr<c_Bibliotheksdatei> datei)
    : k_datei(datei->getName()), k_bibliotheksdatei(std::move(datei)) {
    // This is the fallback display name, for example "plugins/x.so"; a non-empty getname result
    // replaces it below.
    k_name = std::string(PLUGIN_ORDNER) + "/" + k_datei;

    // The probe load is released when the constructor returns, so it is opened before every later
    // load and closed after all of them.
    std::unique_ptr<c_Bibliothek> probe = c_Bibliothek::oeffnen(*k_bibliotheksdatei, &k_ladefehler);
    if (!probe) {
        // scan treats a non-empty load error as failure, so a failure without a reason must still
        // leave a text here.
        if (k_ladefehler.empty()) k_ladefehler = "unbekannter Fehler";
        return;
    }
    // The name is copied before the probe's load goes: it lives in the library.
    bool mitFenster = false;
    // The probe runs under beobachte, so windows that hasgui or getname create are recorded as
    // well.
    beobachte([&] {
        if (auto f = als<HasGui>(probe->funktion("hasgui"))) mitFenster = f() != 0;
        if (auto f = als<GetName>(probe->funktion("getname")))
            if (const char* name = f(); name && *name) k_name = name;
    });
    if (mitFenster) k_modul = c_Bibliothek::oeffnen(*k_bibliotheksdatei, nullptr);
    // This covers a plug-in without a window and one whose kept load failed. Windows from the
    // probe are deleted before the probe goes out of scope, because their code lives in that
    // library.
    if (!k_modul) {
        zerstoereFenster();
        return;
    }
    static const char* const namen[] = {"hide", "show", "update", "neu", "aendern", "loeschen", "close"};
    static_assert(std::size(namen) == RUFE);
    // A function the library lacks stays null in k_rufe, and rufe then skips it.
    for (int r = 0; r < RUFE; ++r) k_rufe[r] = als<Funktion>(k_modul->funktion(namen[r]));
}

// QPointer members do not delete their widgets, so the windows are deleted explicitly before the
// kept load is released.
c_Plugin::~c_Plugin() {
    zerstoereFenster();
    k_modul.reset();
}

int c_Plugin::s_aufrufe = 0;

template <class Aufruf>
void c_Plugin::beobachte(Aufruf aufruf) {
    const QWidgetList liste = QApplication::allWidgets();
    const QSet<QWidget*> vorher(liste.begin(), liste.end());
    // This is a counter rather than a flag, so a call made from inside another plug-in call keeps
    // imAufruf true until the outer call returns.
    ++s_aufrufe;
    aufruf();
    --s_aufrufe;
    for (QWidget* w : QApplication::allWidgets()) {
        if (vorher.contains(w)) continue;
        QWidget* eltern = w->parentWidget();
        // Only the top of each new tree is kept. If a call creates dialog D with button B, D has
        // no parent and is kept, while B's parent D is new, so B is skipped. A widget placed in a
        // host window is kept because its parent existed before.
        if (!eltern || vorher.contains(eltern)) k_fenster.emplace_back(w);
    }
}

void c_Plugin::zerstoereFenster() {
    std::vector<QPointer<QWidget>> fenster;
    // The list is swapped out first, so windows recorded while the deletes run are not touched by
    // this loop.
    fenster.swap(k_fenster);
    // A QPointer turns null once its widget is gone, for example after it died with an earlier
    // deleted parent, and deleting null does nothing.
    for (QPointer<QWidget>& w : fenster) delete w.data();
}

void c_Plugin::rufe(Ruf ruf) {
    if (Funktion f = k_rufe[ruf]) beobachte(f);
}

void c_Plugin::start(void* fenster) {
    // Each start uses a fresh load, which is released when this method returns.
    std::unique_ptr<c_Bibliothek> bibliothek = c_Bibliothek::oeffnen(*k_bibliotheksdatei, nullptr);
    if (!bibliothek) return;
    if (auto f = als<Start>(bibliothek->funktion("start"))) beobachte([f, fenster] { f(fenster); });
    // A plug-in without a window has no load of its own, so whatever start left behind is deleted
    // before bibliothek is released at scope exit.
    if (!k_modul) zerstoereFenster();
}

void c_Plugin::hide() { rufe(HIDE); }
void c_Plugin::show() { rufe(SHOW); }
void c_Plugin::update() { rufe(UPDATE); }
void c_Plugin::neu() { rufe(NEU); }
void c_Plugin::aendern() { rufe(AENDERN); }
void c_Plugin::loeschen() { rufe(LOESCHEN); }
void c_Plugin::close() { rufe(CLOSE); }

// ---------------------------------------------------------------- c_Pluginliste

namespace {
// The new list receives the same pointers, and the plug-ins keep their owner.
std::unique_ptr<c_Pluginliste> filter(const c_Pluginliste& liste, bool mitGui) {
    auto neu = std::make_unique<c_Pluginliste>();
    for (c_Plugin* p : liste)
        if (p->hasGui() == mitGui) neu->push_back(p);
    return neu;
}
}  // namespace

std::unique_ptr<c_Pluginliste> c_Pluginliste::getPluginsMitGui() const { return filter(*this, true); }
std::unique_ptr<c_Pluginliste> c_Pluginliste::getPluginsOhneGui() const { return filter(*this, false); }

// This is a linear search, and the first plug-in with that id wins.
c_Plugin* c_Pluginliste::getPluginMitId(int id) const {
    for (c_Plugin* p : *this)
        if (p->getMenueId() == id) return p;
    return nullptr;
}

void c_Pluginliste::scan(const std::string& ordner, std::string* fehler) {
    const c_Bibliotheksordner bibliotheken(ordner, PLUGIN_ORDNER);
    for (const std::string& datei : bibliotheken.dateien(".so")) {
        const std::string erweiterung = "Die Erweiterung " + std::string(PLUGIN_ORDNER) + "/" + datei;
        std::string grund;
        std::unique_ptr<c_Bibliotheksdatei> offen = bibliotheken.oeffnen(datei, &grund);
        if (!offen) {
            // Failures are collected only when the caller passes a string.
            if (fehler) *fehler += erweiterung + " wird nicht geladen: " + grund + "\n";
            continue;
        }
        auto p = std::make_unique<c_Plugin>(std::move(offen));
        // A plug-in that failed to load is deleted here by unique_ptr when the loop continues.
        if (!p->getLadefehler().empty()) {
            if (fehler) *fehler += erweiterung + " konnte nicht geladen werden:\n" + p->getLadefehler() + "\n";
            continue;
        }
        // Ids come from the count of plug-ins already listed. Starting from an empty list, files
        // a, b and c with b failing get 2000 and 2001, because a failure takes no id.
        p->setMenueId(PLUGIN_ERSTE_ID + static_cast<int>(size()));
        push_back(p.release());
    }
}

void c_Pluginliste::closeAll() {
    // The list is emptied before any close runs, so code reached during a close finds no entry
    // that may already be deleted.
    std::vector<c_Plugin*> alle(begin(), end());
    clear();
    for (c_Plugin* p : alle) {
        p->close();
        delete p;
    }
}

void c_Pluginliste::updateAll() {
    for (c_Plugin* p : *this)
        if (p->hasGui()) p->update();
}

// ---------------------------------------------------------------- reload

const NeuladenTexte NEULADEN_HAUPTFENSTER = {
    "Eine Erweiterung (Plug-In) hat den Daten-\nbestand geändert. Beim aktuallieren trat folgender\nFehler auf:\n",
    "\nEs wird versucht den Datenbestand vor der Änderung\nwieder herzustellen.",
    "Der versuch, den alten Datenbestand wieder\nherzustellen schlug ebenfalls fehl:\n",
    "\nEs wird nun, der im Arbeitspeicher verbliebene Datenbestand\nverwendet.",
};

const NeuladenTexte NEULADEN_DIALOG = {
    "Eine Erweiterung (Plug-In) hat den Daten-\nbestand geändert. Beim aktuallisieren trat folgender\nFehler auf:\n",
    "\nEs wird versucht den Datenbestand vor der Änderung\nwieder herzustellen.",
    "Der Versuch, den alten Datenbestand wieder\nherzustellen schlug ebenfalls fehl:\n",
    "\nÖffnen Sie bitte eine Jahrgangsdatei per Hand.",
};

namespace {
int g_neuladen = 0;
}  // namespace

bool neuladenLaeuft() { return g_neuladen > 0; }

Neuladen ladeNachErweiterung(QWidget* eltern, c_Schulverwaltung* schulverwaltung, const NeuladenTexte& texte) {
    // The counter stays raised for the whole call, including the open message boxes, and drops on
    // every return path.
    struct Laeuft {
        Laeuft() { ++g_neuladen; }
        ~Laeuft() { --g_neuladen; }
    } laeuft;
    const char* const titel = "Fehler beim aktuallisieren des Datenbestandes";
    std::string fehler;
    if (schulverwaltung->reload(AKTUELLE_DATEI, &fehler)) return Neuladen::AusDatei;
    meldung(texte.fehlerAnfang + fehler + texte.fehlerEnde, titel, MB_OK, eltern);
    // The first error is cleared, so the second box shows only the backup's error.
    fehler.clear();
    if (schulverwaltung->reload(SICHERUNGS_DATEI, &fehler)) return Neuladen::AusSicherung;
    meldung(texte.rueckfallAnfang + fehler + texte.rueckfallEnde, titel, MB_OK, eltern);
    return Neuladen::Fehlgeschlagen;
}

// ---------------------------------------------------------------- updatesv

namespace {
// Written on the UI thread, read from any thread, always under the lock, so that
// the window cannot go while a request is being posted to it.
std::mutex s_zielSperre;
TMainWindow* s_ziel = nullptr;
}  // namespace

void setzeNeuladeZiel(TMainWindow* fenster) {
    std::lock_guard<std::mutex> sperre(s_zielSperre);
    s_ziel = fenster;
}

void entferneNeuladeZiel(TMainWindow* fenster) {
    std::lock_guard<std::mutex> sperre(s_zielSperre);
    if (s_ziel == fenster) s_ziel = nullptr;
}

extern "C" void updatesv(void) {
    TMainWindow* ziel = nullptr;
    {
        std::lock_guard<std::mutex> sperre(s_zielSperre);
        ziel = s_ziel;
        // When no window is set, the call is dropped.
        if (!ziel) return;
        if (QThread::currentThread() != ziel->thread()) {
            // The reload runs on the UI thread; Qt drops it if the window goes first.
            QMetaObject::invokeMethod(ziel, [ziel] { ziel->neuladenWennFrei(); }, Qt::QueuedConnection);
            return;
        }
    }
    // On the UI thread the window cannot go while it reloads; a dialog that is
    // open holds records of the store, so the reload waits for it as well.
    ziel->neuladenWennFrei();
}
