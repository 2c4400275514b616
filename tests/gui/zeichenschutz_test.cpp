// Text that enters a protected edit of 10 characters, as real events: typed, pasted by key or by the
// context menu, dropped, an input method's commit string. What the data file cannot store goes
// before the length applies, the hint names it and a cut, and Ctrl+Z takes back just the paste.
#include "dialogs/ui/zeichenschutz.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TAblageZurueck {  // the clipboard as it was, put back when the test ends
    std::unique_ptr<QMimeData> k_alt = std::make_unique<QMimeData>();
    TAblageZurueck() {
        if (const QMimeData* d = QGuiApplication::clipboard()->mimeData())
            for (const QString& f : d->formats()) k_alt->setData(f, d->data(f));
    }
    ~TAblageZurueck() { QGuiApplication::clipboard()->setMimeData(k_alt.release()); }
};

enum class Weg { Tippen, StrgV, Kontextmenue, Ablegen, Eingabemethode };

// Puts `text` into `edit` on the way `weg`, as the user or the input method does.
void gibEin(QLineEdit* edit, Weg weg, const QString& text) {
    QMimeData daten;
    daten.setText(text);
    const QPoint ende(edit->width() - 4, 12);  // behind the text
    QDragEnterEvent hinein(ende, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QDropEvent ablegen(ende, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QInputMethodEvent ime;
    ime.setCommitString(text);
    QContextMenuEvent rechts(QContextMenuEvent::Mouse, QPoint(20, 12), edit->mapToGlobal(QPoint(20, 12)));
    QGuiApplication::clipboard()->setText(text);
    if (weg == Weg::Tippen) QTest::keyClicks(edit, text);
    if (weg == Weg::StrgV) QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    if (weg == Weg::Ablegen) {
        QCoreApplication::sendEvent(edit, &hinein);  // a drop goes to the widget that took the drag
        QCoreApplication::sendEvent(edit, &ablegen);
    }
    if (weg == Weg::Eingabemethode) QCoreApplication::sendEvent(edit, &ime);
    if (weg != Weg::Kontextmenue) return;
    QCoreApplication::sendEvent(edit, &rechts);
    auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menue, nullptr);
    for (QAction* a : menue->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste"))) a->trigger();
    menue->close();
}

}  // namespace

// "ŁŁŁŁabcdefghij" pasted kept "abcdef", cut to the length before it was cleaned, and lost the undo.
TEST(Zeichenschutz, InputLosesWhatCannotBeStoredBeforeTheLengthAppliesAndAPasteIsUndoneAlone) {
    const QString fremd = QStringLiteral("Diese Zeichen können nicht gespeichert werden: ");
    const QString voll = QStringLiteral("Das Feld nimmt höchstens 10 Zeichen auf.");
    TAblageZurueck ablage;
    QWidget fenster;
    auto* edit = new QLineEdit(&fenster);
    edit->setMaxLength(10);
    schuetzeEdit(edit);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    edit->setFocus();
    auto hinweis = [&fenster] {  // the hint's text, none where it is not shown; hidden then
        auto* h = fenster.findChild<QLabel*>(QStringLiteral("zeichenHinweis"));
        const std::string text = h && h->isVisible() ? h->text().toStdString() : "";
        if (h) h->hide();
        return text;
    };
    // `getippt` is typed first, its last `markiert` characters then selected.
    const struct { Weg weg; const char* getippt; int markiert; const char *eingabe, *danach; QString hinweis; } faelle[] = {
        {Weg::Tippen, "Anna Nowak", 0, "x", "Anna Nowak", voll},
        {Weg::StrgV, "Anna Nowak", 5, "Dvořák", "Anna Dvoák", fremd + "ř"},
        {Weg::Kontextmenue, "Anna ", 0, "Łukasz Kovács", "Anna ukasz", fremd + "Ł\n" + voll},
        {Weg::Ablegen, "", 0, "ŁŁŁŁabcdefghij", "abcdefghij", fremd + "Ł"},
        {Weg::Eingabemethode, "", 0, "Łódź-Bałuty", "ód-Bauty", fremd + "Ł ź ł"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        edit->setText({});
        hinweis();  // QTest's Ctrl+Z carries a "z": into a full field, that is told too
        QTest::keyClicks(edit, f.getippt);
        EXPECT_EQ(hinweis(), "") << "a field just filled is not too full";
        edit->setSelection(static_cast<int>(edit->text().size()) - f.markiert, f.markiert);
        gibEin(edit, f.weg, QString::fromUtf8(f.eingabe));
        EXPECT_EQ(edit->text().toStdString(), f.danach);
        EXPECT_EQ(edit->cursorPosition(), edit->text().size());
        EXPECT_EQ(hinweis(), f.hinweis.toStdString());
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->text().toStdString(), f.weg == Weg::Tippen ? "" : f.getippt) << "typing is undone as a run";
    }
}
