// Text that enters a protected edit other than by a typed key, as real events: a paste by Ctrl+V,
// Shift+Insert or the context menu, a drop, an input method's commit string. The characters the
// data file cannot store are left out before the edit's length applies, the hint names them and
// a cut, and Ctrl+Z gives back the text before the paste.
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

// What the clipboard (and the selection, where there is one) held, put back when the test ends.
class TZwischenablageZurueck {
public:
    TZwischenablageZurueck() {
        for (const QClipboard::Mode modus : modi()) k_alt.push_back(kopie(QGuiApplication::clipboard()->mimeData(modus)));
    }
    ~TZwischenablageZurueck() {
        const std::vector<QClipboard::Mode> m = modi();
        for (std::size_t i = 0; i < m.size(); ++i) {
            if (k_alt[i]) QGuiApplication::clipboard()->setMimeData(k_alt[i].release(), m[i]);
            else QGuiApplication::clipboard()->clear(m[i]);
        }
    }

private:
    static std::vector<QClipboard::Mode> modi() {
        std::vector<QClipboard::Mode> m{QClipboard::Clipboard};
        if (QGuiApplication::clipboard()->supportsSelection()) m.push_back(QClipboard::Selection);
        return m;
    }
    static std::unique_ptr<QMimeData> kopie(const QMimeData* daten) {
        if (!daten || daten->formats().isEmpty()) return nullptr;
        auto k = std::make_unique<QMimeData>();
        for (const QString& format : daten->formats()) k->setData(format, daten->data(format));
        return k;
    }
    std::vector<std::unique_ptr<QMimeData>> k_alt;
};

// "|" marks the cursor, "[…]" the selection (the cursor at its end).
void setzeInhalt(QLineEdit* edit, QString muster) {
    const qsizetype anfang = muster.indexOf('['), cursor = muster.indexOf('|');
    if (anfang >= 0) {
        muster.remove(anfang, 1);
        const qsizetype ende = muster.indexOf(']');
        muster.remove(ende, 1);
        edit->setText(muster);
        edit->setSelection(static_cast<int>(anfang), static_cast<int>(ende - anfang));
    } else {
        muster.remove(cursor, 1);
        edit->setText(muster);
        edit->setCursorPosition(static_cast<int>(cursor));
    }
}
QString ohneMarken(QString muster) {
    return muster.remove('|').remove('[').remove(']');
}

QLabel* hinweis(const QWidget* fenster) {
    return fenster->findChild<QLabel*>(QStringLiteral("zeichenHinweis"));
}

enum class Weg { StrgV, UmschaltEinfg, Kontextmenue, Ablegen, Eingabemethode };

// Puts `text` into `edit` on the way `weg`, as the user (or the input method) does.
void gibEin(QLineEdit* edit, Weg weg, const QString& text) {
    switch (weg) {
    case Weg::StrgV:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Weg::UmschaltEinfg:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Weg::Kontextmenue: {
        QGuiApplication::clipboard()->setText(text);
        const QPoint ort(edit->width() / 2, edit->height() / 2);
        QContextMenuEvent rechts(QContextMenuEvent::Mouse, ort, edit->mapToGlobal(ort));
        QCoreApplication::sendEvent(edit, &rechts);
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menue, nullptr);
        QAction* einfuegen = nullptr;
        for (QAction* a : menue->actions())
            if (a->text().startsWith(QLineEdit::tr("&Paste"))) einfuegen = a;
        ASSERT_NE(einfuegen, nullptr);
        einfuegen->trigger();
        menue->close();
        break;
    }
    case Weg::Ablegen: {
        QMimeData daten;
        daten.setText(text);
        const QPointF ende(edit->width() - 4, edit->height() / 2);  // behind the text
        QDragEnterEvent hinein(ende.toPoint(), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &hinein);
        QDropEvent ablegen(ende, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &ablegen);
        EXPECT_TRUE(ablegen.isAccepted());
        break;
    }
    case Weg::Eingabemethode: {
        QInputMethodEvent ime;
        ime.setCommitString(text);
        QCoreApplication::sendEvent(edit, &ime);
        break;
    }
    }
}

const QString kFremd = QStringLiteral("Diese Zeichen können nicht gespeichert werden: ");
const QString kVoll = QStringLiteral("Das Feld nimmt höchstens 10 Zeichen auf.");

}  // namespace

// "ŁŁŁŁabcdefghij" pasted into a field of 10 kept "abcdef", "Wiśniewska-Kowalczyk" kept "Winiewska":
// the edit cut the paste to its length before the unstorable characters went. And the text
// changed by the check lost the edit's undo.
TEST(Zeichenschutz, PastedTextLosesWhatCannotBeStoredBeforeTheLengthAppliesAndStaysUndoable) {
    TZwischenablageZurueck zwischenablage;
    QWidget fenster;
    auto* edit = new QLineEdit(&fenster);
    edit->setGeometry(10, 10, 240, 24);
    edit->setMaxLength(10);
    schuetzeEdit(edit);
    fenster.resize(280, 50);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    edit->setFocus();
    const struct {
        const char* was;
        Weg weg;
        const char* vorher;  // "|" the cursor, "[…]" the selection
        const char* eingabe;
        const char* danach;  // "|" the cursor
        QString hinweis;  // none when empty
    } faelle[] = {
        {"four Ł before ten letters", Weg::StrgV, "|", "ŁŁŁŁabcdefghij", "abcdefghij|", kFremd + "Ł"},
        {"a name with ś, too long also without it", Weg::UmschaltEinfg, "|", "Wiśniewska-Kowalczyk", "Winiewska-|",
         kFremd + "ś\n" + kVoll},
        {"over the selection of a full field", Weg::StrgV, "Anna [Nowak]", "Dvořák", "Anna Dvoák|", kFremd + "ř"},
        {"by the context menu, after a name", Weg::Kontextmenue, "Anna |", "Łukasz Kovács", "Anna ukasz|",
         kFremd + "Ł\n" + kVoll},
        {"dropped behind the text", Weg::Ablegen, "Ab|", "Łąka", "Abka|", kFremd + "Ł ą"},
        {"an input method's commit string", Weg::Eingabemethode, "|", "Łódź-Bałuty", "ód-Bauty|", kFremd + "Ł ź ł"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        if (QLabel* alt = hinweis(&fenster)) alt->hide();
        setzeInhalt(edit, QString::fromUtf8(f.vorher));
        gibEin(edit, f.weg, QString::fromUtf8(f.eingabe));
        const QString danach = QString::fromUtf8(f.danach);
        EXPECT_EQ(edit->text().toStdString(), ohneMarken(danach).toStdString());
        EXPECT_EQ(edit->cursorPosition(), danach.indexOf('|'));
        QLabel* h = hinweis(&fenster);
        ASSERT_EQ(h && h->isVisible(), !f.hinweis.isEmpty());
        if (h) {
            EXPECT_EQ(h->text().toStdString(), f.hinweis.toStdString());
        }
        EXPECT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->text().toStdString(), ohneMarken(QString::fromUtf8(f.vorher)).toStdString());
    }
}

// A filtered paste after typing is an undo step of its own, as any paste: Ctrl+Z takes back the
// paste and leaves what was typed, the next Ctrl+Z that.
TEST(Zeichenschutz, UndoAfterAFilteredPasteGivesBackTheTextBeforeIt) {
    TZwischenablageZurueck zwischenablage;
    QWidget fenster;
    auto* edit = new QLineEdit(&fenster);
    edit->setGeometry(10, 10, 240, 24);
    edit->setMaxLength(10);
    schuetzeEdit(edit);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    edit->setFocus();
    QTest::keyClicks(edit, "Anna ");
    gibEin(edit, Weg::StrgV, QString::fromUtf8("Łukasz"));
    EXPECT_EQ(edit->text(), "Anna ukasz");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "Anna ");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "");
}
