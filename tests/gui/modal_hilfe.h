// Helpers of the window tests: driving a modal window from inside its event loop, and the
// folder the screenshots go to.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// ---------------------------------------------------------------- look-outs

// A look-out waits in the event loop for a modal window the code under test opens. Each lives on
// a carrier object, and its timers and queued calls go with it: the test program ends every
// look-out with the test that set it up (beendeAusschau), so that none fires in a later test.
namespace ausschau_detail {
struct Eintrag {
    QPointer<QObject> traeger;
    bool erwartet;
};
inline std::vector<Eintrag>& laufende()
{
    static std::vector<Eintrag> liste;
    return liste;
}
} // namespace ausschau_detail

// A new carrier for a look-out. `erwartet`: the test expects its window to open; false for a
// safety net that closes a window that should not open.
inline QObject* neueAusschau(bool erwartet = true)
{
    auto* traeger = new QObject(qApp);
    ausschau_detail::laufende().push_back({traeger, erwartet});
    return traeger;
}

// The context for a call a test queues itself (QTimer::singleShot(ms, testKontext(), ...)): a
// call that has not run when the test ends goes with it instead of running in a later test.
inline QObject* testKontext() { return neueAusschau(false); }

// The look-out on `traeger` found its window.
inline void ausschauFand(QObject* traeger) { traeger->setProperty("gefunden", true); }

// Ends every look-out still waiting or running, with its timers and queued calls. Returns how
// many of them had not found the window their test expected.
inline int beendeAusschau()
{
    int vergeblich = 0;
    for (const auto& e : ausschau_detail::laufende()) {
        if (!e.traeger)
            continue;
        if (e.erwartet && !e.traeger->property("gefunden").toBool())
            ++vergeblich;
        delete e.traeger.data();
    }
    ausschau_detail::laufende().clear();
    return vergeblich;
}

// Ends a modal window that a test left open: a dialog is rejected, since a question box refuses to
// be closed (platform/ui/meldungstasten.h); any other window is closed.
inline void beendeModal(QWidget* w)
{
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    else
        w->close();
}

// Runs `handle` on the modal widget of type T once it is shown (the code under test is then
// inside its exec()). The look-out ticks every 10 ms while an event loop runs; one that has
// not found the widget after 500 ticks gives up and closes whatever is modal, and a widget
// that `handle` leaves open is closed 300 ticks later, so that a fault fails the test instead
// of hanging it. Ticks are counted, not time: a busy machine only makes them come later. It ends
// with the test at the latest.
template <typename T>
void beiModalemFenster(std::function<void(T*)> handle, bool* gefunden)
{
    *gefunden = false;
    QObject* traeger = neueAusschau();
    auto* timer = new QTimer(traeger);
    struct Stand {
        int ticks = 0;
        bool gefunden = false;
        QPointer<T> offen;
    };
    auto stand = std::make_shared<Stand>();
    auto ende = [timer, traeger] {
        timer->stop();
        traeger->deleteLater();
    };
    QObject::connect(timer, &QTimer::timeout, [stand, ende, handle, gefunden, traeger] {
        ++stand->ticks;
        if (stand->gefunden) {
            // Waits for the window `handle` left open; closes it should it stay.
            if (!stand->offen || !stand->offen->isVisible() || stand->ticks > 300) {
                if (stand->offen && stand->offen->isVisible())
                    beendeModal(stand->offen);
                ende();
            }
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (T* fenster = qobject_cast<T*>(modal); fenster && fenster->isVisible()) {
            stand->gefunden = true;
            *gefunden = true;
            ausschauFand(traeger);
            stand->ticks = 0;
            QPointer<T> w(fenster);
            handle(fenster);
            stand->offen = w;
            return;
        }
        if (stand->ticks > 500) {
            if (modal)
                beendeModal(modal);
            ende();
        }
    });
    timer->start(10);
}

// Every picture a test saves goes here: a folder beside the test binary, which lives in the build
// folder, so that no picture lands in the source tree, whatever folder the tests were started in.
inline QString bildschirmfotoOrdner()
{
    const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/bildschirmfotos");
    QDir().mkpath(ordner);
    return ordner;
}
