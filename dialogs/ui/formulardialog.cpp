/*
 * Builds the widgets of a record dialog from a field template and links them to the plain-value
 * form scheme. The constructor creates, for each non-null template field in order, either a check
 * box or a label and edit pair, and keeps them in three vectors. layoutFelder addresses those
 * vectors by each FeldLayout's steuerung.index, and masse supplies the font measures
 * layoutFormular needs. fuelleFelder and werte move values in and out by vector position.
 * ausfuehren calls setupFenster and runs exec only if set-up did not already close the dialog
 * through schliesse or brichAb.
 */
#include "dialogs/ui/formulardialog.h"

#include "dialogs/auswahl.h"
#include "dialogs/ui/dialogmeldungen.h"
#include "dialogs/ui/zeichenschutz.h"
#include "model/felder.h"
#include "platform/ui/dialogtasten.h"
#include "platform/ui/listenansicht.h"
#include "platform/ui/listenmarkierung.h"
#include "platform/ui/qtext.h"
#include "platform/ui/zeilenhoehe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// For example, 1000 gives "id1000". The dialog, its field controls and its fixed controls are all
// named this way.
QString objektName(int id) { return QString("id%1").arg(id); }

// A caption without its mnemonic marks, as it is drawn.
QString ohneKuerzel(const char* text) {
    QString t = qs(text);
    // "&&" is parked as \x01 so that removing the single mnemonic '&' keeps the literal one. For
    // example, "Save && &Close" becomes "Save \x01 &Close", then "Save \x01 Close", then "Save &
    // Close".
    t.replace("&&", "\x01");
    t.remove('&');
    t.replace('\x01', '&');
    return t;
}

}  // namespace

TFormularDialog::TFormularDialog(QWidget* parent, int resId, c_Schulverwaltung* sv, const c_Datenliste* vorlage, int dx)
    : QDialog(parent), k_schulverwaltung(sv), k_vorlage(vorlage), k_dx(dx) {
    setObjectName(objektName(resId));
    richteTastenEin(this);
    if (!vorlage) return;
    // n only advances for non-null fields, so this relies on feldSteuerungen giving one entry per
    // non-null field, in template order.
    const std::vector<FeldSteuerung> steuerungen = feldSteuerungen(*vorlage);
    std::size_t n = 0;
    for (const auto& f : *vorlage) {
        if (!f) continue;
        const FeldSteuerung& st = steuerungen[n++];
        const QString beschriftung = qs(f->beschreibungText());
        // A check box field gets a single control. Any other field gets a label and an edit, both
        // at the template position until layoutFelder moves them.
        if (st.istHaken()) {
            auto* box = new QCheckBox(beschriftung, this);
            box->setObjectName(objektName(st.id));
            box->setGeometry(f->getX() + dx, f->getY(), f->getWeite(), f->getHoehe());
            k_checkboxen.push_back(box);
            // The sum is 1 only right after the very first control is pushed, so whichever control
            // comes first, box or edit, becomes the start field.
            if (k_checkboxen.size() + k_edits.size() == 1) setzeStartfeld(this, box);
            continue;
        }
        auto* l = new QLabel(beschriftung, this);
        l->setTextFormat(Qt::PlainText);
        l->setObjectName(objektName(st.id));
        // The 100 x 100 size is only provisional; layoutFelder gives the label its real geometry.
        l->setGeometry(f->getX() + dx, f->getY(), 100, 100);
        k_labels.push_back(l);
        auto* e = new QLineEdit(this);
        e->setObjectName(objektName(st.editId));
        e->setGeometry(f->getX() + dx, f->getY(), f->getWeite(), f->getHoehe());
        // The form's text limit is the field's length plus the zero that ends the text in the
        // platform's buffer: the edit takes the field's length in characters.
        e->setMaxLength(std::max(1, f->getLaenge()));
        schuetzeEdit(e);
        k_edits.push_back(e);
        if (k_checkboxen.size() + k_edits.size() == 1) setzeStartfeld(this, e);
    }
}

int TFormularDialog::ausfuehren() {
    setupFenster();
    // Set-up may already have called done() through schliesse or brichAb. In that case result()
    // returns the code passed there, for example 0 after brichAb, and exec is never entered.
    if (k_geschlossen) return result();
    return exec();
}

FormularMasse TFormularDialog::masse() const {
    const QFontMetrics fm(font());
    FormularMasse m;
    // fm is captured by value, so the measures stay usable after masse returns.
    m.text = [fm](const std::string& t) {
        const QString s = qs(t);
        return TextGroesse{fm.horizontalAdvance(s), fm.height()};
    };
    // An edit shows a line of text inside its frame; a check box its caption beside the indicator.
    m.editHoehe = fm.height() + 6;
    m.hakenHoehe = fm.height() + 2;
    // The indicator width plus the label spacing, plus a 4-pixel margin, is added to each
    // caption's text width.
    const int indikator = style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                          style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 4;
    m.hakenBreite = [fm, indikator](const std::string& t) { return fm.horizontalAdvance(qs(t)) + indikator; };
    // ziffern below 1 counts as 1. For example, 4 digits gives the width of "0000" plus 12.
    m.zahlBreite = [fm](int ziffern) { return fm.horizontalAdvance(QString(std::max(ziffern, 1), '0')) + 12; };
    return m;
}

int TFormularDialog::layoutFelder(int startBreite, int startUnten) {
    // Without a template there is nothing to place: the width stays startBreite and the bottom
    // stays startUnten.
    if (!k_vorlage) {
        k_dialogBreite = startBreite;
        return startUnten;
    }
    const FormularLayout l = layoutFormular(*k_vorlage, k_dx, startBreite, startUnten, masse());
    for (const FeldLayout& f : l.felder) {
        const std::size_t i = static_cast<std::size_t>(f.steuerung.index);
        if (f.steuerung.istHaken()) {
            // Indexes beyond the created controls are skipped rather than dereferenced.
            if (i < k_checkboxen.size())
                k_checkboxen[i]->setGeometry(f.feld.x, f.feld.y, f.feld.breite, f.feld.hoehe);
            continue;
        }
        if (i < k_labels.size()) k_labels[i]->setGeometry(f.label.x, f.label.y, f.label.breite, f.label.hoehe);
        if (i < k_edits.size()) k_edits[i]->setGeometry(f.feld.x, f.feld.y, f.feld.breite, f.feld.hoehe);
    }
    k_dialogBreite = l.breite;
    return l.unten;
}

void TFormularDialog::fuelleFelder(const c_Datenliste& felder) {
    const FormularWerte w = werteAus(felder);
    // Values are paired by position, up to the shorter of the control list and the value list.
    for (std::size_t i = 0; i < k_edits.size() && i < w.edits.size(); ++i) {
        // A stored value longer than the limit (from another program or an older structure) is shown whole,
        // so that OK does not cut it; setText would truncate it to the limit.
        const QString text = qs(w.edits[i]);
        // For example, with a limit of 30 and a stored value of 35 characters, the limit becomes
        // 35 and stays raised for later input.
        if (text.size() > k_edits[i]->maxLength()) k_edits[i]->setMaxLength(static_cast<int>(text.size()));
        fuelleEdit(k_edits[i], text);
    }
    for (std::size_t i = 0; i < k_checkboxen.size() && i < w.haken.size(); ++i) k_checkboxen[i]->setChecked(w.haken[i]);
}

FormularWerte TFormularDialog::werte() const {
    FormularWerte w;
    // Edits come first, then check boxes, each in creation order, which is the order fuelleFelder
    // expects.
    for (const QLineEdit* e : k_edits) w.edits.push_back(ss(e->text()));
    for (const QCheckBox* c : k_checkboxen) w.haken.push_back(c->isChecked());
    return w;
}

void TFormularDialog::zeige(MeldungsSammler& meldungen) { TDialogMeldungen(this).zeige(meldungen); }

void TFormularDialog::schliesse(int r) {
    // The flag is set before done() so that ausfuehren and istGeschlossen see it even when exec
    // has not started.
    k_geschlossen = true;
    done(r);
}

void TFormularDialog::brichAb(const std::string& fehler) {
    // The message is shown first, with the still-open dialog as its owner, and the dialog then
    // closes with result 0.
    TDialogMeldungen(this).fehler(fehler);
    schliesse(0);
}

// The width is the value layoutFelder left in k_dialogBreite.
void TFormularDialog::setzeGroesse() { resize(k_dialogBreite, k_dialogHoehe); }

QPushButton* TFormularDialog::knopf(int id, const char* text, int breite, int hoehe) {
    auto* k = new QPushButton(qs(text), this);
    if (id != -1) k->setObjectName(objektName(id));
    const QFontMetrics fm(font());
    // The width is measured without mnemonic marks because they are not drawn. For example, a
    // requested width of 75 with text 90 px wide gives 90 + 16 = 106.
    k->resize(std::max(breite, fm.horizontalAdvance(ohneKuerzel(text)) + 16), std::max(hoehe, fm.height() + 6));
    return k;
}

QLabel* TFormularDialog::label(int id, const char* text, int breite, int hoehe) {
    auto* l = new QLabel(qs(text), this);
    l->setTextFormat(Qt::PlainText);
    if (id != -1) l->setObjectName(objektName(id));
    const QFontMetrics fm(font());
    // Plain text draws '&' literally, so the label measures its text unchanged.
    l->resize(std::max(breite, fm.horizontalAdvance(qs(text))), std::max(hoehe, fm.height()));
    return l;
}

QComboBox* TFormularDialog::auswahl(int id, int breite) {
    auto* b = new QComboBox(this);
    b->setObjectName(objektName(id));
    // The height is at least 21 or the combo's own size hint, whichever is larger.
    b->resize(breite, std::max(21, b->sizeHint().height()));
    gibZeilenPlatz(b);
    return b;
}

QLineEdit* TFormularDialog::eingabefeld(int id, int breite) {
    auto* e = new QLineEdit(this);
    e->setObjectName(objektName(id));
    // One text line plus 8 pixels for the frame.
    e->resize(breite, fontMetrics().height() + 8);
    schuetzeEdit(e);
    return e;
}

QListWidget* TFormularDialog::mehrfachListe(int id, int breite, int hoehe) {
    auto* l = new TListenfeld(this);
    l->setObjectName(objektName(id));
    // ExtendedSelection lets Shift and Ctrl pick several rows.
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->resize(breite, hoehe);
    return l;
}

TListenAnsicht* TFormularDialog::listenAnsicht(int id, const c_Datenliste* vorlage, int breite, int hoehe) {
    auto* a = new TListenAnsicht(this, id);
    // One column per non-null template field, each starting 100 wide.
    std::vector<std::pair<QString, int>> spalten;
    if (vorlage)
        for (const auto& f : *vorlage)
            if (f) spalten.emplace_back(qs(f->beschreibungText()), 100);  // wider where the heading needs it
    a->setSpalten(spalten);
    a->resize(breite, hoehe);
    return a;
}

void TFormularDialog::setzeNach(QWidget* w, int x, int y) { w->move(x, y); }

int listenBreite(const std::vector<std::string>& eintraege, int mindestens, int zugabe) {
    const QFontMetrics fm(QApplication::font());
    int breite = mindestens;
    // For example, with mindestens 100, entries 80 and 120 px wide and zugabe 20, the result is
    // max(100, 100, 140) = 140.
    for (const std::string& e : eintraege) breite = std::max(breite, fm.horizontalAdvance(qs(e)) + zugabe);
    return breite;
}

int spaltenBreite(c_Schulverwaltung* sv, const char* keinFach, int mindestens) {
    // Subject entries, with keinFach first, and class entries are measured together so that one
    // width fits both controls; 36 is the margin.
    std::vector<std::string> e = fachEintraege(sv, keinFach);
    for (const std::string& k : klassenEintraege(sv, nullptr)) e.push_back(k);
    return listenBreite(e, mindestens, 36);
}

std::vector<int> gewaehlteEintraege(const QListWidget* liste) {
    std::vector<int> v;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->isSelected()) v.push_back(i);
    return v;
}

int ersteWahl(const QListWidget* liste) {
    const std::vector<int> gewaehlt = gewaehlteEintraege(liste);
    // The lowest selected row, which is not necessarily the current item.
    return gewaehlt.empty() ? -1 : gewaehlt.front();
}

void waehleEintraege(QListWidget* liste, const std::vector<int>& eintraege) {
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setSelected(std::find(eintraege.begin(), eintraege.end(), i) != eintraege.end());
}

void fuelleListe(QListWidget* liste, const std::vector<std::string>& eintraege) {
    liste->clear();
    for (const std::string& e : eintraege) liste->addItem(qs(e));
}

void fuelleEdit(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setCursorPosition(0);
}

void fuelleAuswahl(QComboBox* box, const std::vector<std::string>& eintraege, int gewaehlt) {
    box->clear();
    for (const std::string& e : eintraege) box->addItem(qs(e));
    // An index at or past the item count falls back to -1, which leaves nothing selected.
    box->setCurrentIndex(gewaehlt < box->count() ? gewaehlt : -1);
}

void fuelleListenAnsicht(TListenAnsicht* ansicht, const std::vector<std::vector<std::string>>& zeilen) {
    std::vector<QStringList> z;
    z.reserve(zeilen.size());
    for (const auto& zeile : zeilen) {
        QStringList l;
        for (const std::string& zelle : zeile) l << qs(zelle);
        // Each row is moved into place instead of copied.
        z.push_back(std::move(l));
    }
    ansicht->setZeilen(std::move(z));
}
