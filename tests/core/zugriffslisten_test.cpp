// A save and a copy keep exactly who may read and write the year; the writer puts only its own file in place.
#include "platform/textfile.h"
#include "alsnobody.h"
#include "testhilfe.h"

#include <acl/libacl.h>
#include <cerrno>
#include <sys/stat.h>

namespace {

class Zugriffslisten : public testhilfe::OrdnerTest {};

// A file's access ACL by numbers (its mode's where it has none), "s" where it is set-group-id, its group.
std::string zustand(const std::string& pfad) {
    struct stat st {};
    ::stat(pfad.c_str(), &st);
    acl_t acl = ::acl_get_file(pfad.c_str(), ACL_TYPE_ACCESS);
    char* text = acl ? ::acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS) : nullptr;
    const std::string s = std::string(text ? text : "?") + (st.st_mode & S_ISGID ? " s " : " ") + std::to_string(st.st_gid);
    ::acl_free(text);
    ::acl_free(acl);
    return s;
}

// Gives `pfad` the ACL `text`; 0, or the errno of the failure.
int setzeAcl(const std::string& pfad, acl_type_t art, const char* text) {
    acl_t acl = ::acl_from_text(text);
    const int fehler = ::acl_set_file(pfad.c_str(), art, acl) == 0 ? 0 : errno;
    ::acl_free(acl);
    return fehler;
}

// Each year is set-group-id, in a folder whose default ACL names a reader the year never had.
TEST_F(Zugriffslisten, ASaveAndACopyGiveTheYearsAccessAclExactlyAndNoMore) {
    const struct {
        const char* acl;     // three entries: none beyond the mode
        bool alsNobody;      // nobody owns and saves the year, and cannot keep its group 4321
        const char* danach;  // the year's state, then its copy's
    } faelle[] = {
        {"u::rw-,g::rw-,o::---", true, "u::rw-,g::---,o::--- 65534 | u::rw-,g::---,o::--- 65534"},
        {"u::r--,u:65534:rw-,g::r--,m::rw-,o::---", false,  // the copy is the owner's to write
         "u::r--,u:65534:rw-,g::r--,m::rw-,o::--- s 0 | u::rw-,u:65534:rw-,g::r--,m::rw-,o::--- s 0"},
        {"u::rw-,u:1234:rw-,g::rw-,m::r--,o::---", true,  // a narrow mask stays narrow
         "u::rw-,u:1234:rw-,g::---,m::r--,o::--- 65534 | u::rw-,u:1234:rw-,g::---,m::r--,o::--- 65534"},
    };
    ASSERT_EQ(::chmod(".", 0711), 0);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.acl);
        const std::string ordner = std::to_string(&f - faelle), jahr = ordner + "/jahr.sdb", kopie = ordner + "/kopie";
        std::filesystem::create_directory(ordner);
        testhilfe::schreibeDatei(jahr, "alt");
        ASSERT_TRUE(::chown(jahr.c_str(), f.alsNobody ? testhilfe::NOBODY : 0, f.alsNobody ? 4321 : 0) == 0 &&
                    ::chmod(jahr.c_str(), 02600) == 0);
        const int fehler = setzeAcl(jahr, ACL_TYPE_ACCESS, f.acl);
        if (fehler == ENOTSUP || fehler == EOPNOTSUPP) GTEST_SKIP() << "Dieses Dateisystem kennt keine ACLs.";
        ASSERT_EQ(fehler | setzeAcl(ordner, ACL_TYPE_DEFAULT, "u::rwx,u:4242:rwx,g::r-x,m::rwx,o::r-x"), 0);
        ASSERT_TRUE(!f.alsNobody || testhilfe::gibNobody(ordner));
        const auto speichern = [&] {
            return std::string(text::copyFileAtomically(jahr, kopie) && text::writeFileAtomically(jahr, "neu") ? "ja" : "");
        };
        EXPECT_EQ(f.alsNobody ? testhilfe::alsNobody(speichern) : speichern(), "ja");
        EXPECT_EQ(zustand(jahr) + " | " + zustand(kopie), f.danach);
    }
}

// Someone who may write into the folder swaps a file of theirs in under the new file's name before
// it is put in place: it is neither put there nor given the old file's owner and rights.
TEST_F(Zugriffslisten, TheFilePutInPlaceIsTheOneMadeNotOneSwappedInUnderItsName) {
    testhilfe::schreibeDatei("ausgabe.pdf", "alt");
    text::SiblingFile neu = text::newSiblingFile("ausgabe.pdf");
    const std::string name = neu.path();
    testhilfe::schreibeDatei("fremd", "");
    ASSERT_TRUE(::chown("fremd", 4242, 4242) == 0 && ::chmod("fremd", 0666) == 0 && ::rename("fremd", name.c_str()) == 0);
    EXPECT_FALSE(text::replaceFile(std::move(neu), "ausgabe.pdf", text::TextFileWriter::Ablage::Zwischenspeicher));
    EXPECT_EQ(testhilfe::leseDatei("ausgabe.pdf") + " | " + zustand(name), "alt | u::rw-,g::rw-,o::rw- 4242");
}

}  // namespace
