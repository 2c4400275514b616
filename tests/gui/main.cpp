// Entry of the window tests: one QApplication for every test, with the German texts the
// program itself uses. Without a display setting the tests draw off screen. No look-out for a
// modal window outlives its test.

#include "platform/ui/anwendung.h"
#include "tests/gui/modal_hilfe.h"

#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Ends the look-outs of each test as it ends; one that never found the window its test expected
// fails that test.
class AusschauEnde : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (const int vergeblich = beendeAusschau())
            ADD_FAILURE() << vergeblich << " look-out(s) never found the modal window the test expected";
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    if (!installiereDeutscheUebersetzung(app))
        std::fprintf(stderr, "Warnung: Qt-Übersetzung qtbase_de nicht gefunden in %s\n",
                     qPrintable(uebersetzungsOrdner()));
    // Appended after the result printer, so called before it as a test ends: the failure shows.
    ::testing::UnitTest::GetInstance()->listeners().Append(new AusschauEnde);
    return RUN_ALL_TESTS();
}
