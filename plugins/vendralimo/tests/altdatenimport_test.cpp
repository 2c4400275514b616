// The old-version converter: golden results for files of both versions, the data file loaded by
// the program with its records and links, the quirks of the old format, damaged files that
// leave the year untouched, and the replay of the fuzzing inputs.
#include "plugins/vendralimo/altdatenimport.h"

#include "fuzz/eingaenge.h"
#include "model/datensaetze.h"
#include "model/schulverwaltung/schulverwaltung.h"
#include "platform/text.h"
#include "platform/textfile.h"
#include "tests/core/jahrgang_hilfe.h"
#include "tests/core/testhilfe.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using testhilfe::leseDatei;
using testhilfe::schreibeDatei;

namespace {

// The folders of the golden files and of the fuzzing inputs come from build definitions.
const std::string kDaten = VENDRALIMO_TESTDATEN;
const std::string kFuzz = VENDRALIMO_FUZZ;
// A marker content for aktuell.sdb. Finding it unchanged after a failed import shows the year was
// left untouched.
const std::string kAlt = "# alter Jahrgang\r\n";

class Altdatenimport : public testhilfe::OrdnerTest {
protected:
    // Imports the bytes from alt.ssv; aktuell.sdb holds kAlt before.
    bool importiere(const std::string& ssv) {
        // Both files are written fresh on each call, so cases in one test do not see each other's
        // results.
        schreibeDatei("alt.ssv", ssv);
        schreibeDatei("aktuell.sdb", kAlt);
        c_Altdatenimport import;
        import.setDateiname("alt.ssv");
        return import.importDatei();
    }
    // The lines after the settings block up to "/DATAEND", joined by '|', for a version-1 file
    // with the given records.
    static std::string datensaetze(const std::string& rumpf, bool* ok = nullptr) {
        c_Altdatenimport import;
        text::TextFileWriter aus("ausgabe.sdb");
        const bool ergebnis = import.konvertiere("ssv_ps_v1\n1 2 3\n" + rumpf, aus);
        if (ok) *ok = ergebnis;
        EXPECT_TRUE(aus.commit());
        // The output is CP1252 and is converted here, so expectations such as "Ärger" can be
        // written as UTF-8.
        const std::string bytes = text::fromCp1252(leseDatei("ausgabe.sdb"));
        std::string zeilen;
        // The settings block of a version-1 file ends with the line "int,6" (six hours per day by
        // default). 7 is the length of "int,6\r\n", so start is the first record line.
        const std::size_t start = bytes.find("int,6\r\n") + 7;
        // Each CR LF line is appended with '|' between lines, up to but not including "/DATAEND".
        for (std::size_t pos = start; pos < bytes.size();) {
            const std::size_t ende = bytes.find("\r\n", pos);
            const std::string z = bytes.substr(pos, ende - pos);
            pos = ende + 2;
            if (z == "/DATAEND") break;
            zeilen += (zeilen.empty() ? "" : "|") + z;
        }
        return zeilen;
    }
};

// Linear search that returns the first record with that name, or null. The cast gives the null the
// list's element pointer type, so both returns deduce the same type for auto*.
template <class L>
auto* nachName(L* liste, const std::string& name) {
    for (auto* r : *liste)
        if (r->getName() == name) return r;
    return static_cast<decltype(liste->front())>(nullptr);
}

}  // namespace

// Compares the written data file byte for byte with the stored expected file for each sample.
TEST_F(Altdatenimport, BeideVersionenErgebenDieErwarteteDatendateiByteGleich) {
    // v1-eigenheiten: subjects on the teacher's count line, a room's first subject on its count
    // line, a weekly appointment with an absent teacher, the last record without a line end;
    // v2-crlf: CR LF line ends throughout.
    for (const char* name : {"v1", "v2", "v1-eigenheiten", "v2-crlf"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(importiere(leseDatei(kDaten + "/" + name + ".ssv")));
        EXPECT_EQ(leseDatei("aktuell.sdb"), leseDatei(kDaten + "/" + name + ".sdb"));
        // After a good import the folder still holds only these two files.
        EXPECT_EQ(eintraege(), "aktuell.sdb;alt.ssv;");
    }
}

TEST_F(Altdatenimport, CrLfZeilenendenLesenSichWieLf) {
    std::string lf = leseDatei(kDaten + "/v2.ssv"), crlf;
    // Every '\n' becomes "\r\n". The result must give exactly the same data file as the LF
    // original.
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_TRUE(importiere(crlf));
    EXPECT_EQ(leseDatei("aktuell.sdb"), leseDatei(kDaten + "/v2.sdb"));
}

// Checks the import by loading its result with the program itself and following the links between
// records, not by looking at bytes.
TEST_F(Altdatenimport, ImportLaedtImProgrammMitDatensaetzenUndVerweisen) {
    ASSERT_TRUE(importiere(leseDatei(kDaten + "/v2.ssv")));
    c_Schulverwaltung sv;
    std::string fehler;
    ASSERT_TRUE(sv.load("aktuell.sdb", &fehler));
    EXPECT_EQ(fehler, "");
    EXPECT_EQ(sv.getMinKlasse(), 5);
    EXPECT_EQ(sv.getMaxKlasse(), 10);
    EXPECT_EQ(sv.getNeuKlasse(), 3);
    EXPECT_TRUE(sv.getSamstag());
    EXPECT_EQ(sv.getStundenProTag(), 8);

    c_Fach* mathe = nachName(sv.getFachliste(), "Mathematik");
    c_Fach* deutsch = nachName(sv.getFachliste(), "Deutsch");
    c_Fach* musik = nachName(sv.getFachliste(), "Musik");
    ASSERT_TRUE(mathe && deutsch && musik);

    ASSERT_EQ(sv.getLehrerliste()->size(), 2u);
    // Lists are numbered from 1 here, as the classes later are with getKlasse(1) to getKlasse(3).
    c_Lehrer* mueller = sv.getLehrerliste()->getLehrer(1);
    c_Lehrer* schaefer = sv.getLehrerliste()->getLehrer(2);
    EXPECT_EQ(mueller->getVorname(), "Jürgen");
    EXPECT_EQ(mueller->getFelder()->getString("STRASSE"), "Hauptstraße 5");
    EXPECT_EQ(mueller->getFelder()->getInt("PLZ"), 12345);
    EXPECT_EQ(mueller->getPflichtstunden(), 24);
    EXPECT_EQ(mueller->getVergebeneStunden(), 4);
    EXPECT_EQ(mueller->getFachliste()->size(), 2u);
    EXPECT_TRUE(mueller->getFachliste()->holds(mathe) && mueller->getFachliste()->holds(deutsch));
    EXPECT_EQ(mueller->getFehlzeitliste()->size(), 0u);
    EXPECT_EQ(schaefer->getName(), "Schäfer");
    EXPECT_TRUE(schaefer->getFelder()->getBool("URLAUB"));
    ASSERT_EQ(schaefer->getFehlzeitliste()->size(), 1u);
    int t, m, j;
    schaefer->getFehlzeitliste()->front()->getEnde(&t, &m, &j);
    // The absence end date is joined as day.month.year for a single comparison.
    EXPECT_EQ(std::to_string(t) + "." + std::to_string(m) + "." + std::to_string(j), "10.4.2003");
    ASSERT_EQ(schaefer->getFachliste()->size(), 1u);
    EXPECT_EQ(schaefer->getFachliste()->front(), musik);

    c_Raum* physik = nachName(sv.getRaumliste(), "Physikraum");
    c_Raum* musiksaal = nachName(sv.getRaumliste(), "Musiksaal");
    ASSERT_TRUE(physik && musiksaal);
    ASSERT_EQ(physik->getFachliste()->size(), 2u);  // no subject lost after the count line
    EXPECT_EQ(physik->getFachliste()->front(), mathe);
    ASSERT_EQ(musiksaal->getFachliste()->size(), 1u);
    EXPECT_EQ(musiksaal->getFachliste()->front(), musik);
    EXPECT_FALSE(nachName(sv.getRaumliste(), "Aula")->getFelder()->getBool("AKTIV"));

    ASSERT_EQ(sv.getKlassenliste()->size(), 3u);
    c_Klasse* k5a = sv.getKlassenliste()->getKlasse(1);
    EXPECT_EQ(k5a->getJahrgang(), 5);
    EXPECT_EQ(k5a->getKlassenraum(), physik);
    EXPECT_EQ(k5a->getKlassenlehrer(), schaefer);
    // The second class was written without a room and loads with a null room.
    EXPECT_EQ(sv.getKlassenliste()->getKlasse(2)->getKlassenraum(), nullptr);
    EXPECT_EQ(sv.getKlassenliste()->getKlasse(3)->getFelder()->getString("BEZ"), "ä");
    EXPECT_EQ(sv.getKlassenliste()->getKlasse(3)->getKlassenraum(), musiksaal);

    ASSERT_EQ(sv.getCurriculum()->size(), 2u);
    EXPECT_EQ(sv.getCurriculum()->front()->getFach(), mathe);
    EXPECT_EQ(sv.getCurriculum()->back()->getStunden2(), 2);

    ASSERT_EQ(sv.getDauerterminliste()->size(), 1u);
    c_Dauertermin* montag = sv.getDauerterminliste()->front();
    EXPECT_EQ(montag->getWochentag(), "Montag");
    EXPECT_EQ(montag->getEStd(), 2);
    EXPECT_EQ(montag->getKlasse(), k5a);
    EXPECT_EQ(montag->getRaum(), physik);
    EXPECT_EQ(montag->getLehrer(), mueller);
    EXPECT_EQ(montag->getFach(), mathe);
    ASSERT_EQ(sv.getEinzelterminliste()->size(), 1u);
    EXPECT_EQ(sv.getEinzelterminliste()->front()->getName(), "Wandertag, 2 Tage");
    EXPECT_EQ(sv.getEinzelterminliste()->front()->getRaum(), nullptr);
    ASSERT_EQ(sv.getVertretungsterminliste()->size(), 1u);
    c_Vertretungstermin* vertretung = sv.getVertretungsterminliste()->front();
    EXPECT_EQ(vertretung->getLehrer(), schaefer);
    EXPECT_EQ(vertretung->getVertretenerLehrer(), mueller);
    EXPECT_EQ(vertretung->getKlasse(), sv.getKlassenliste()->getKlasse(2));

    ASSERT_EQ(sv.getSchuelerliste()->size(), 2u);
    c_Schueler* max = sv.getSchuelerliste()->getSchueler(1);
    EXPECT_EQ(max->getName(), "Mustermann");
    EXPECT_EQ(max->getKlasse(), k5a);
    ASSERT_EQ(max->getZensurliste()->size(), 2u);
    EXPECT_EQ(max->getZensurliste()->getZensur(1)->getFach(), mathe);
    EXPECT_EQ(max->getZensurliste()->getZensur(2)->getFelder()->getString("BEMERKUNG"), "Überraschend schwach");
    EXPECT_EQ(max->getZensurliste()->getZensur(2)->getFach(), deutsch);
    c_Schueler* aenne = sv.getSchuelerliste()->getSchueler(2);
    EXPECT_EQ(aenne->getVorname(), "Änne");
    EXPECT_EQ(aenne->getKlasse(), sv.getKlassenliste()->getKlasse(2));
    EXPECT_EQ(aenne->getZensurliste()->size(), 0u);

    // The version-1 file: default settings and a student without grades.
    ASSERT_TRUE(importiere(leseDatei(kDaten + "/v1.ssv")));
    c_Schulverwaltung alt;
    ASSERT_TRUE(alt.load("aktuell.sdb", &fehler));
    EXPECT_EQ(fehler, "");
    // A version-1 file carries no Saturday flag and no hours per day. These defaults of false and
    // 6 show up after loading.
    EXPECT_FALSE(alt.getSamstag());
    EXPECT_EQ(alt.getStundenProTag(), 6);
    ASSERT_EQ(alt.getSchuelerliste()->size(), 1u);
    EXPECT_EQ(alt.getSchuelerliste()->front()->getKlasse(), alt.getKlassenliste()->front());
    EXPECT_EQ(alt.getDauerterminliste()->front()->getFach(), nachName(alt.getFachliste(), "Sport"));
}

TEST_F(Altdatenimport, DatensaetzeNachDenRegelnDesAltenFormats) {
    struct Fall {
        const char* was;
        const char* ssv;
        const char* zeilen;
    };
    // Each case gives only record lines; datensaetze adds the version-1 header. The number case,
    // for example, shows that 99999999999 is clamped to 2147483647 and -99999999999 to
    // -2147483648, not wrapped.
    const Fall faelle[] = {
        {"name follows the letter, leading space kept", "F Physik\n", "/Fach|string, Physik"},
        {"blank lines and stray characters between records", "\n\n  x\nFA\n\n\n#FB\n", "/Fach|string,A|/Fach|string,B"},
        {"absence start 0.0.0 gives no absence, the line after the count is dropped",
         "L1 2 3 4 5 6 0 0 0 9 9 9 0V\nN\nS\nO\nT\n2 9\n1\n2\n",
         "/Lehrer|string,V|string,N|string,S|int,4|string,O|string,T|int,1|int,2|int,3|bool,0|int,5|int,6|"
         "/FachlisteBegin|int,1|int,2|/FachlisteEnd|/FehlzeitlisteBegin|/FehlzeitlisteEnd"},
        {"any non-zero start part gives one absence", "L0 0 0 0 0 0 0 5 0 0 0 0 1\n\n\n\n\n0\n",
         "/Lehrer|string,|string,|string,|int,0|string,|string,|int,0|int,0|int,0|bool,1|int,0|int,0|"
         "/FachlisteBegin|/FachlisteEnd|/FehlzeitlisteBegin|/Fehlzeit|int,0|int,5|int,0|int,0|int,0|int,0|"
         "/FehlzeitlisteEnd"},
        {"room subjects on the lines after the count", "RR\n1 2\n4\n5\n",
         "/Raum|string,R|bool,1|/FachlisteBegin|int,4|int,5|/FachlisteEnd"},
        {"room subjects starting on the count's line", "RR\n0 2 4\n5\n",
         "/Raum|string,R|bool,0|/FachlisteBegin|int, 4|int,5|/FachlisteEnd"},
        {"class letter after white space", "K 6\n b 2 1\n", "/Klasse|int,6|string,b|string,|int,2|int,1"},
        {"signs and numbers beyond the int range", "W+5 -2 99999999999 -99999999999\n",
         "/Wunsch|int,5|int,-2|int,2147483647|int,-2147483648"},
        {"weekly appointment drops date and absent teacher", "T1 2 2003 3 4 1Dienstag\n1 2 3 4 3\n",
         "/Dauertermin|int,3|int,4|string,Dienstag|int,1|int,2|int,3|int,4"},
        {"dated appointment with absent teacher 3", "T1 2 2003 3 4 0Mathe\n1 2 3 4 3\n",
         "/Vertretungstermin|int,3|int,4|int,1|int,2|int,2003|string,Mathe|int,1|int,2|int,3|int,4|int,3"},
        {"dated appointment without absent teacher", "T1 2 2003 3 4 0\n1 2 3 4 0\n",
         "/Einzeltermin|int,3|int,4|int,1|int,2|int,2003|string,|int,1|int,2|int,3|int,4"},
        {"version-1 student: the character after the postcode is dropped, no grades",
         "S1 2 3 4\nV\nN\nS\nO\nT\n7\nZBegin\n",
         "/Schueler|string,V|string,N|string,S|int,4|string,O|string,T|int,1|int,2|int,3|int,7|"
         "/ZensurenlisteBegin|/ZensurenlisteEnd|/FehlzeitlisteBegin|/FehlzeitlisteEnd"},
        {"a lone CR in a value becomes a space, umlauts pass", "F\xC4rger\rx\n", "/Fach|string,Ärger x"},
    };
    // Every case must also convert without failing, not only give the expected lines.
    for (const Fall& f : faelle) {
        bool ok = false;
        EXPECT_EQ(datensaetze(f.ssv, &ok), f.zeilen) << f.was;
        EXPECT_TRUE(ok) << f.was;
    }
}

TEST_F(Altdatenimport, NotenlisteEinerVersion2Datei) {
    // A version-2 header with five settings numbers, then a student whose postcode line "7" has no
    // line end yet. Each rest starts with the '\n' that ends it.
    const std::string kopf = "ssv_ps_v2\n1 2 3 1 6\nS1 2 3 4\nV\nN\nS\nO\nT\n7";
    struct Fall {
        const char* was;
        const char* rest;
        const char* zensuren;
    };
    const Fall faelle[] = {
        {"two grades, each introduced by a character and ZBegin", "\nZBegin\n1\ngut\n2\n\nZBegin\n2-\n\n0\n\nZEnd\n",
         "/Zensur|string,1|string,gut|int,2|/Zensur|string,2-|string,|int,0|"},
        {"the first other line ends the list", "\nZEnde\nFX\n", ""},
        {"the end of the file where the closing line is due", "\n", ""},
    };
    for (const Fall& f : faelle) {
        c_Altdatenimport import;
        text::TextFileWriter aus("n.sdb");
        EXPECT_TRUE(import.konvertiere(kopf + f.rest, aus)) << f.was;
        // The "ssv_ps_v2" first line must switch the converter to version 2, where grades are
        // read.
        EXPECT_TRUE(import.istVersion2());
        ASSERT_TRUE(aus.commit());
        const std::string bytes = leseDatei("n.sdb");
        // 21 is the length of "/ZensurenlisteBegin\r\n", so the slice holds only the grade records
        // between the two markers.
        const std::size_t a = bytes.find("/ZensurenlisteBegin\r\n") + 21, e = bytes.find("/ZensurenlisteEnd");
        std::string zeilen = bytes.substr(a, e - a);
        // Every CR LF becomes '|', so each expected grade line ends with '|'.
        for (std::size_t p; (p = zeilen.find("\r\n")) != std::string::npos;) zeilen.replace(p, 2, "|");
        EXPECT_EQ(zeilen, f.zensuren) << f.was;
    }
}

// Old-file lines that read like data-file keywords are copied as values and load as such: the
// import, the program's load and the records it holds agree.
TEST_F(Altdatenimport, ZeilenWieSchluesselwoerterLadenAlsWerte) {
    struct Fall {
        const char* was;
        const char* rumpf;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"teacher subject line /FachlisteEnd",
         "FMathematik\nL1 1 1970 12345 20 0 4 3 2024 8 3 2024 0Anna\nLehmann\nWeg 1\nOrt\n123\n2\n/FachlisteEnd\n1\n",
         "F: Mathematik | L: Lehmann,Anna[Mathematik]{4.3.2024} | R: | K: | S: | W0 E0 D0 V0"},
        {"room subject line /FachlisteEnd, then a class", "FMathematik\nRAula\n1 2\n/FachlisteEnd\n1\nK5a 1 0\n",
         "F: Mathematik | L: | R: Aula[Mathematik] | K: 5a@Aula | S: | W0 E0 D0 V0"},
        {"subject and student named /DATAEND, grade remark /ZensurenlisteEnd, room subject line last",
         "F/DATAEND\nS1 2 2010 12345\nMax\n/DATAEND\nWeg\nOrt\n123\n0\nZBegin\n2\n/ZensurenlisteEnd\n1\n\nZEnd\n"
         "R/Schueler\n1 1\n/FachlisteEnd\n",
         "F: /DATAEND | L: | R: /Schueler[] | K: | S: /DATAEND,Max[2//ZensurenlisteEnd//DATAEND;]{} | W0 E0 D0 V0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case uses this version-2 header with the settings 5 10 3 0 6, followed by the
        // case's records.
        const std::string ssv = std::string("ssv_ps_v2\n5 10 3 0 6\n") + f.rumpf;
        ASSERT_TRUE(importiere(ssv));
        c_Schulverwaltung sv;
        std::string fehler;
        EXPECT_TRUE(sv.load("aktuell.sdb", &fehler));
        EXPECT_EQ(fehler, "");
        // jahrgang::uebersicht sums up the loaded year in one line. The keyword-like values must
        // appear there as names, not as structure.
        EXPECT_EQ(jahrgang::uebersicht(*sv.getDatabase()), f.erwartet);
        // The global case setting is set to false before and after fuzz::ssv, so each case starts
        // and leaves with case-sensitive comparison.
        text::setIgnoreCase(false);
        // fuzz::ssv runs the same input through its own checks; an empty result means nothing
        // disagreed.
        EXPECT_EQ(fuzz::ssv(reinterpret_cast<const std::uint8_t*>(ssv.data()), ssv.size()), "");
        text::setIgnoreCase(false);
    }
}

TEST_F(Altdatenimport, FalscheOderBeschaedigteDateiLaesstDenJahrgangUnberuehrt) {
    const std::string teilKopf = "ssv_ps_v2\n1 2 3 0 6\n";
    // Twelve numbers of a teacher record. The leave flag follows, and each case appends its own
    // value.
    const std::string lehrer = "L1 2 3 4 5 6 0 0 0 0 0 0 ";
    struct Fall {
        const char* was;
        std::string ssv;
    };
    const Fall faelle[] = {
        {"empty file", ""},
        {"another first line", "ssv_ps_v3\n1 2 3\nFMathe\n"},
        {"a text file", "Liebe Eltern,\nder Wandertag\n"},
        {"first line with trailing blank", "ssv_ps_v1 \n1 2 3\n"},
        {"settings cut off", "ssv_ps_v2\n1 2 3\n"},
        {"Saturday flag 2", "ssv_ps_v2\n1 2 3 2 6\n"},
        {"leave flag 2", teilKopf + lehrer + "2V\nN\nS\nO\nT\n0\n"},
        {"number missing", teilKopf + "W1 2 x 4\n"},
        {"cut inside a teacher", teilKopf + lehrer + "0V\nN\n"},
        {"negative count", teilKopf + lehrer + "0V\nN\nS\nO\nT\n-1\n\n"},
        {"absurd count", teilKopf + lehrer + "0V\nN\nS\nO\nT\n2147483647\n\n1\n2\n"},
        {"absurd room count", teilKopf + "RR\n1 2147483647\n1\n"},
        {"cut inside a grade", teilKopf + "S1 2 3 4\nV\nN\nS\nO\nT\n7\nZBegin\n1\n"},
        {"cut inside an appointment", teilKopf + "T1 2 2003 3 4 0Mathe\n1 2"},
    };
    for (const Fall& f : faelle) {
        // Every damaged input must fail, keep kAlt and leave no extra file in the folder.
        EXPECT_FALSE(importiere(f.ssv)) << f.was;
        EXPECT_EQ(leseDatei("aktuell.sdb"), kAlt) << f.was;
        EXPECT_EQ(eintraege(), "aktuell.sdb;alt.ssv;") << f.was;
    }

    // No such file, a folder and a named pipe in place of the file. The pipe must be refused
    // without waiting: no writer ever comes, so an import that waited for one would never end
    // and the test run would report it; no clock is read.
    std::filesystem::create_directory("ordner.ssv");
    // A named pipe with mode 0600; the assertion stops the test if the system refuses to create
    // it.
    ASSERT_EQ(::mkfifo("roehre.ssv", 0600), 0);
    for (const char* name : {"fehlt.ssv", "ordner.ssv", "roehre.ssv"}) {
        c_Altdatenimport import;
        import.setDateiname(name);
        EXPECT_FALSE(import.importDatei()) << name;
        // 0 separates "the chosen file is bad" from a failed write, which is what starteImport
        // uses to pick its message.
        EXPECT_EQ(import.getSchreibfehler(), 0) << name;  // the chosen file failed, not the write
        EXPECT_EQ(leseDatei("aktuell.sdb"), kAlt);
    }
}

// The target cannot be replaced because a folder with a file in it stands in its place. The error
// must be reported as EISDIR and the folder must stay.
TEST_F(Altdatenimport, SchreibfehlerLaesstDenImportScheitern) {
    // aktuell.sdb is a folder that holds a file: it cannot be replaced.
    std::filesystem::create_directory("aktuell.sdb");
    schreibeDatei("aktuell.sdb/x", "x");
    schreibeDatei("alt.ssv", leseDatei(kDaten + "/v1.ssv"));
    c_Altdatenimport import;
    import.setDateiname("alt.ssv");
    EXPECT_FALSE(import.importDatei());
    EXPECT_EQ(import.getSchreibfehler(), EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory("aktuell.sdb"));
    EXPECT_EQ(eintraege(), "aktuell.sdb;alt.ssv;");
}

TEST_F(Altdatenimport, FuzzEingabenLaufenDurchUndGelingendeLadenImProgramm) {
    int anzahl = 0;
    for (const std::string& ordner : {kFuzz + "/corpus/ssv", kFuzz + "/regressions/ssv"}) {
        ASSERT_TRUE(std::filesystem::is_directory(ordner)) << ordner;
        for (const auto& e : std::filesystem::directory_iterator(ordner)) {
            // Only regular files count; entries starting with '.' are skipped.
            if (!e.is_regular_file() || e.path().filename().string()[0] == '.') continue;
            ++anzahl;
            SCOPED_TRACE(e.path().string());
            // aktuell.sdb is removed before each input, so a failed import can be checked to leave
            // no file at all.
            std::filesystem::remove("aktuell.sdb");
            c_Altdatenimport import;
            import.setDateiname(e.path().string());
            if (!import.importDatei()) {
                EXPECT_FALSE(text::fileExists("aktuell.sdb"));
                continue;
            }
            // Every conversion that succeeds is a data file the program reads without complaint.
            c_Schulverwaltung sv;
            std::string fehler;
            EXPECT_TRUE(sv.load("aktuell.sdb", &fehler));
            EXPECT_EQ(fehler, "");
            text::setIgnoreCase(false);
            // ... and it holds exactly the records the import wrote.
            const std::string bytes = leseDatei(e.path().string());
            // The same bytes are checked again through fuzz::ssv, where an empty string means the
            // loaded records match.
            EXPECT_EQ(fuzz::ssv(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "");
            text::setIgnoreCase(false);
        }
    }
    // More than two inputs must have been seen, so an empty or wrongly placed corpus folder fails
    // the test instead of passing silently.
    EXPECT_GT(anzahl, 2);
}
