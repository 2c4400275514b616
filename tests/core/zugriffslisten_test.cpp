// A save and a copy of the year keep exactly who may read and write it, ACLs included: the year's
// access ACL goes to the new file and its copies, none goes where it had none (a folder's default
// ACL adds no reader), and a group that cannot be kept gains nothing while the named users keep
// theirs. And the writer's new file is the one put in place, whatever is done to its name.
#include "platform/textfile.h"
#include "alsnobody.h"
#include "testhilfe.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <acl/libacl.h>

namespace {

namespace fs = std::filesystem;
using testhilfe::NOBODY;

class Zugriffslisten : public testhilfe::OrdnerTest {};

// An ACL in short form with numbers for names ("u::rw-,u:65534:r--,g::r--,m::r--,o::---").
std::string kurz(acl_t acl) {
    if (!acl) return "?";
    char* text = ::acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS);
    std::string s = text ? text : "?";
    ::acl_free(text);
    ::acl_free(acl);
    return s;
}
std::string kurz(const char* text) { return kurz(::acl_from_text(text)); }

// A file's access ACL (a file without one of its own shows its mode's three entries), its
// set-id bits, owning group and bytes; "" where there is none.
std::string zustand(const std::string& pfad) {
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0) return "";
    char sonder[8];
    std::snprintf(sonder, sizeof sonder, "%o", static_cast<unsigned>(st.st_mode & 07000));
    return kurz(::acl_get_file(pfad.c_str(), ACL_TYPE_ACCESS)) + " " + sonder + " " + std::to_string(st.st_gid) + " " +
           testhilfe::leseDatei(pfad);
}

// What the user `uid` of the group `gid` (and no other) may do with `pfad`: "rw", "r-", "-w" or "--".
std::string darf(const std::string& pfad, uid_t uid, gid_t gid) {
    return testhilfe::imKindprozess(
        [&] { return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0; },
        [&] {
            const auto kann = [&](int art) {
                const int fd = ::open(pfad.c_str(), art | O_CLOEXEC);
                if (fd >= 0) ::close(fd);
                return fd >= 0;
            };
            return std::string(kann(O_RDONLY) ? "r" : "-") + (kann(O_WRONLY) ? "w" : "-");
        });
}

// Gives `pfad` the ACL `text`; 0, or the errno of the failure.
int setzeAcl(const std::string& pfad, acl_type_t art, const char* text) {
    acl_t acl = ::acl_from_text(text);
    const int fehler = !acl ? EINVAL : ::acl_set_file(pfad.c_str(), art, acl) == 0 ? 0 : errno;
    if (acl) ::acl_free(acl);
    return fehler;
}

TEST_F(Zugriffslisten, ASaveAndACopyGiveTheYearsAccessAclExactlyAndNoMore) {
    constexpr uid_t LEHRER = 1234;   // a user named in the year's ACL
    constexpr gid_t SCHULE = 4321;   // the year's group, of which nobody is no member
    constexpr uid_t FREMDER = 4242;  // a user whose only group is nobody's
    // No ACLs where the tests run: nothing to check.
    testhilfe::schreibeDatei("probe", "");
    const int probe = setzeAcl("probe", ACL_TYPE_ACCESS, "u::rw-,u:65534:r--,g::---,m::r--,o::---");
    if (probe == ENOTSUP || probe == EOPNOTSUPP) GTEST_SKIP() << "Dieses Dateisystem kennt keine ACLs.";
    ASSERT_EQ(probe, 0);
    ASSERT_EQ(::chmod(".", 0711), 0);

    struct Zugang {
        uid_t uid;
        gid_t gid;
        const char* darf;  // after the save, on the year and on its copy alike
    };
    const struct {
        const char* name;
        const char* ordnerAcl;  // the folder's default ACL; "" none
        const char* jahrAcl;    // the year's access ACL; three entries: none beyond its mode
        mode_t sonder;          // the year's set-id bits
        gid_t gruppe;           // the year's group (its owner: nobody where nobody saves, else root)
        bool alsNobody;         // saved by nobody, who cannot keep the group SCHULE
        const char* jahr;       // the year after its save: ACL (or mode), set-id bits, group
        const char* kopie;      // its copy
        std::vector<Zugang> zugaenge;
    } faelle[] = {
        {"(a) the folder's default ACL names nobody, the year has no ACL", "u::rwx,u:65534:r--,g::r-x,m::r-x,o::r-x",
         "u::rw-,g::r--,o::---", 0, 0, false, "u::rw-,g::r--,o::--- 0 0", "u::rw-,g::r--,o::--- 0 0",
         {{NOBODY, NOBODY, "--"}}},
        {"(b) the year's ACL lets nobody read and write", "", "u::rw-,u:65534:rw-,g::r--,m::rw-,o::---", 0, 0, false,
         "u::rw-,u:65534:rw-,g::r--,m::rw-,o::--- 0 0", "u::rw-,u:65534:rw-,g::r--,m::rw-,o::--- 0 0",
         {{NOBODY, NOBODY, "rw"}, {FREMDER, FREMDER, "--"}}},
        {"(b) a year its owner may not write, in a folder with a default ACL: the copy is the owner's to write",
         "u::rwx,u:4242:rwx,g::r-x,m::rwx,o::r-x", "u::r--,u:65534:rw-,g::r--,m::rw-,o::---", 0, 0, false,
         "u::r--,u:65534:rw-,g::r--,m::rw-,o::--- 0 0", "u::rw-,u:65534:rw-,g::r--,m::rw-,o::--- 0 0",
         {{NOBODY, NOBODY, "rw"}, {FREMDER, FREMDER, "--"}}},
        {"(b) a narrow mask stays narrow, the set-group-id bit stays", "", "u::rw-,u:65534:rw-,g::rw-,m::r--,o::---",
         S_ISGID, 0, false, "u::rw-,u:65534:rw-,g::rw-,m::r--,o::--- 2000 0",
         "u::rw-,u:65534:rw-,g::rw-,m::r--,o::--- 2000 0", {{NOBODY, NOBODY, "r-"}}},
        {"(c) nobody cannot keep the group: the named user keeps his rights, the new group gains none", "",
         "u::rw-,u:1234:rw-,g::rw-,m::rw-,o::---", S_ISGID, SCHULE, true, "u::rw-,u:1234:rw-,g::---,m::rw-,o::--- 0 65534",
         "u::rw-,u:1234:rw-,g::---,m::rw-,o::--- 0 65534",
         {{LEHRER, LEHRER, "rw"}, {FREMDER, NOBODY, "--"}, {FREMDER, SCHULE, "--"}}},
        {"(c) nobody cannot keep the group of a year without an ACL: its group gets nothing, as ever", "",
         "u::rw-,g::rw-,o::---", 0, SCHULE, true, "u::rw-,g::---,o::--- 0 65534", "u::rw-,g::---,o::--- 0 65534",
         {{FREMDER, NOBODY, "--"}}},
    };
    int nummer = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const fs::path ordner = m_ordner / std::to_string(++nummer);
        const std::string jahr = (ordner / "aktuell.sdb").string(), kopie = (ordner / "aktuell.tmp").string();
        fs::create_directories(ordner);
        ASSERT_EQ(::chmod(ordner.c_str(), 0755), 0);
        testhilfe::schreibeDatei(jahr, "alt\r\n");
        ASSERT_EQ(::chown(jahr.c_str(), f.alsNobody ? NOBODY : 0, f.gruppe), 0);
        ASSERT_EQ(setzeAcl(jahr, ACL_TYPE_ACCESS, f.jahrAcl), 0);
        struct stat st {};
        ASSERT_EQ(::stat(jahr.c_str(), &st), 0);
        ASSERT_EQ(::chmod(jahr.c_str(), (st.st_mode & 0777) | f.sonder), 0);
        ASSERT_EQ(zustand(jahr), kurz(f.jahrAcl) + (f.sonder ? " 2000 " : " 0 ") + std::to_string(f.gruppe) + " alt\r\n");
        if (*f.ordnerAcl) {
            ASSERT_EQ(setzeAcl(ordner.string(), ACL_TYPE_DEFAULT, f.ordnerAcl), 0);
        }

        // The copy first, of the year as it was, then the year itself, as before a plug-in runs.
        const auto speichern = [&] {
            const std::string kopiert = text::copyFileAtomically(jahr, kopie) ? "kopiert" : "nicht kopiert";
            return kopiert + ", " + (text::writeFileAtomically(jahr, "neu\r\n") ? "gespeichert" : "nicht gespeichert");
        };
        if (f.alsNobody) {
            ASSERT_TRUE(testhilfe::gibNobody(ordner));
            EXPECT_EQ(testhilfe::alsNobody(speichern), "kopiert, gespeichert");
        } else {
            EXPECT_EQ(speichern(), "kopiert, gespeichert");
        }
        EXPECT_EQ(zustand(jahr), f.jahr + std::string(" neu\r\n"));
        EXPECT_EQ(zustand(kopie), f.kopie + std::string(" alt\r\n"));
        for (const Zugang& z : f.zugaenge) {
            SCOPED_TRACE(std::to_string(z.uid) + ":" + std::to_string(z.gid));
            EXPECT_EQ(darf(jahr, z.uid, z.gid), z.darf);
            EXPECT_EQ(darf(kopie, z.uid, z.gid), z.darf);
        }
    }
}

TEST_F(Zugriffslisten, TheFilePutInPlaceIsTheOneMadeNotOneSwappedInUnderItsName) {
    // The printer writes the new file by name; someone who may write into the folder swaps
    // their own file in under that name before it is put in place. It is neither given the
    // old file's owner and rights nor put in its place, and stays theirs.
    testhilfe::schreibeDatei("ausgabe.pdf", "alt");
    ASSERT_EQ(::chmod("ausgabe.pdf", 0640), 0);
    text::SiblingFile neu = text::newSiblingFile("ausgabe.pdf");
    ASSERT_TRUE(neu.isOpen());
    ASSERT_EQ(::write(neu.fd(), "neu", 3), 3);
    const std::string name = neu.path();
    testhilfe::schreibeDatei("fremd", "fremd");
    ASSERT_EQ(::chown("fremd", NOBODY, NOBODY) | ::chmod("fremd", 0666), 0);
    ASSERT_EQ(::rename("fremd", name.c_str()), 0);
    EXPECT_FALSE(text::replaceFile(std::move(neu), "ausgabe.pdf", text::TextFileWriter::Ablage::Zwischenspeicher));
    EXPECT_EQ(testhilfe::leseDatei("ausgabe.pdf"), "alt");
    struct stat st {};
    ASSERT_EQ(::lstat(name.c_str(), &st), 0);
    EXPECT_EQ(testhilfe::leseDatei(name), "fremd");
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(st.st_uid, NOBODY);
}

}  // namespace
