// The file-backed preference store: typed values, atomic write-through, writes held and made
// once, and files it cannot use reported and kept rather than overwritten.
#include "host/preferences/preference_store.h"

#include <thread>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "tests/support/temporary_folder.h"

namespace zelta::host::testing {
namespace {

// Drives PreferenceStore mostly against files in a temporary folder: a store is opened, values are
// put, and the file's text or a second store on the same path shows what was written. A put
// normally writes at once; between HoldWrites and EndHold it answers kHeld, and the changes go out
// together when the hold ends or the store is destroyed. The fixture gathers the warnings of the
// stores given its callback in one list, so their counts add up over a test.
constexpr const char* kSection = "ZeltaWriterPlugin";

// The callback captures the fixture, so a store made with it must not outlive the test; all of
// them are locals or temporaries of the test bodies.
class PreferenceStoreTest : public TemporaryFolderTest {
 protected:
  // Each call builds a separate store that reads the file afresh, which is how the tests play the
  // next session. A file that cannot be used adds its warning already here, before any put.
  PreferenceStore Open() {
    return PreferenceStore(File(),
                           [this](std::string_view warning) { warnings_.emplace_back(warning); });
  }
  std::filesystem::path File() const { return folder_ / "preferences"; }

  // Copies of the warning texts, oldest first. A test that opens several stores on an unusable
  // file gets one entry from each, so it must clear the list before checking a later store alone.
  std::vector<std::string> warnings_;
};

TEST_F(PreferenceStoreTest, ValuesWrittenAreThereForTheNextSession) {
  {
    PreferenceStore store = Open();
    EXPECT_TRUE(store.Values().empty());
    EXPECT_FALSE(std::filesystem::exists(File()));  // nothing written before the first change
    EXPECT_EQ(store.PutBoolean(kSection, "rbLZW", true), PutResult::kSaved);
    EXPECT_EQ(store.PutInteger(kSection, "puRasterizeRez", 300), PutResult::kSaved);
    EXPECT_EQ(store.PutBoolean("Other", "flag", false), PutResult::kSaved);
    EXPECT_EQ(store.PutInteger(kSection, "puRasterizeRez", 72), PutResult::kSaved);
  }
  // The resolution was put twice, 300 and then 72, and appears once with the later value. Sections
  // and keys are sorted, not in the order of the puts.
  EXPECT_EQ(ReadText(File()),
            "# Zelta Writer preferences: [section] and key = bool:true|false or int:N\n"
            "\n[Other]\nflag = bool:false\n"
            "\n[ZeltaWriterPlugin]\npuRasterizeRez = int:72\nrbLZW = bool:true\n");
  const PreferenceStore next = Open();
  EXPECT_EQ(next.GetBoolean(kSection, "rbLZW"), true);
  EXPECT_EQ(next.GetInteger(kSection, "puRasterizeRez"), 72);
  // The getters return an optional, and an empty one equals neither true nor false, so this tells
  // a stored false from a missing key.
  EXPECT_EQ(next.GetBoolean("Other", "flag"), false);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferenceStoreTest, MissingKeysAndValuesOfTheOtherTypeAreNotFound) {
  PreferenceStore store = Open();
  store.PutBoolean(kSection, "rbJPEG", true);
  store.PutInteger(kSection, "puFileVersion", 4);
  EXPECT_EQ(store.GetBoolean(kSection, "cbPatterns"), std::nullopt);
  EXPECT_EQ(store.GetBoolean("zeltawriterplugin", "rbJPEG"), std::nullopt);  // names are exact
  EXPECT_EQ(store.GetBoolean(kSection, "rbjpeg"), std::nullopt);
  // The key exists but holds a boolean; it is not converted to 1.
  EXPECT_EQ(store.GetInteger(kSection, "rbJPEG"), std::nullopt);
  EXPECT_EQ(store.GetBoolean(kSection, "puFileVersion"), std::nullopt);
  // A write of the other type replaces the value and its type.
  store.PutInteger(kSection, "rbJPEG", 1);
  EXPECT_EQ(store.GetBoolean(kSection, "rbJPEG"), std::nullopt);
  EXPECT_EQ(store.GetInteger(kSection, "rbJPEG"), 1);
}

TEST_F(PreferenceStoreTest, WritesLeaveNoTemporaryFileBehindAndCreateTheFolder) {
  const std::filesystem::path nested = folder_ / "config" / "zelta-writer" / "preferences";
  PreferenceStore store(nested, nullptr);
  // Each put changes the value, so each one writes the file; a temporary file left over from any
  // of the twenty would show in the listings below.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(store.PutInteger(kSection, "n", i), PutResult::kSaved);
  EXPECT_EQ(Entries(), std::vector<std::string>{"config"});
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(nested.parent_path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"preferences"});
  EXPECT_EQ(PreferenceStore(nested, nullptr).GetInteger(kSection, "n"), 19);
}

TEST_F(PreferenceStoreTest, AFailedWriteIsWarnedAndTheValueKeptForTheSession) {
  // A regular file sits where the parent folder of the preferences should be, so creating that
  // folder must fail.
  WriteText(folder_ / "plain", "a file where a folder should be");
  PreferenceStore store(folder_ / "plain" / "preferences",
                        [this](std::string_view warning) { warnings_.emplace_back(warning); });
  EXPECT_EQ(store.PutBoolean(kSection, "rbLZW", true), PutResult::kNotSaved);
  EXPECT_EQ(store.GetBoolean(kSection, "rbLZW"), true);
  ASSERT_EQ(warnings_.size(), 1u);
  // rfind with position 0 matches only at the start, giving 0 when the warning begins with this
  // text. What follows the prefix is left unchecked.
  EXPECT_EQ(warnings_[0].rfind("cannot save preferences to " + (folder_ / "plain" / "preferences").string() +
                                    ": cannot create the folder ",
                                0),
            0u)
      << warnings_[0];
  // The store also keeps its own list of the warnings it passed to the callback.
  EXPECT_EQ(store.Warnings(), warnings_);
  EXPECT_EQ(Entries(), std::vector<std::string>{"plain"});
}

TEST_F(PreferenceStoreTest, ChangesWhileHoldingAreWrittenOnceWhenTheHoldEnds) {
  PreferenceStore store = Open();
  ASSERT_EQ(store.PutInteger(kSection, "puFileVersion", 2), PutResult::kSaved);
  const std::string before = ReadText(File());
  ASSERT_EQ(store.WriteCount(), 1u);

  store.HoldWrites();
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(store.PutInteger(kSection, "key" + std::to_string(i), i), PutResult::kHeld);
  }
  // Replaces the integer 2 already in the file by a boolean, so a held change may alter the type
  // of a stored value too.
  EXPECT_EQ(store.PutBoolean(kSection, "puFileVersion", true), PutResult::kHeld);
  EXPECT_EQ(store.GetBoolean(kSection, "puFileVersion"), true);  // held values are read back
  EXPECT_EQ(ReadText(File()), before);                            // ... but not yet written
  EXPECT_EQ(store.WriteCount(), 1u);

  // Fifteen held puts end in a single write: the count goes from 1 to 2.
  EXPECT_TRUE(store.EndHold());
  EXPECT_FALSE(store.HoldingWrites());
  EXPECT_EQ(store.WriteCount(), 2u);
  const PreferenceStore reread = Open();
  EXPECT_EQ(reread.Values(), store.Values());
  // Fourteen new keys plus puFileVersion, which was replaced rather than added.
  EXPECT_EQ(reread.Values().size(), 15u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"preferences"});

  // A hold without changes writes nothing, nor one that stores the values the file holds;
  // writes go through again after a hold.
  store.HoldWrites();
  EXPECT_TRUE(store.EndHold());
  // No hold is open any more at this second call; it still answers true and writes nothing.
  EXPECT_TRUE(store.EndHold());
  store.HoldWrites();
  // key0 is 0 already. The put answers kHeld all the same, as the comparison with the file waits
  // for the end of the hold, where it finds nothing to write.
  EXPECT_EQ(store.PutInteger(kSection, "key0", 0), PutResult::kHeld);
  EXPECT_TRUE(store.EndHold());
  EXPECT_EQ(store.WriteCount(), 2u);
  EXPECT_EQ(store.PutInteger(kSection, "key0", 7), PutResult::kSaved);
  EXPECT_EQ(store.WriteCount(), 3u);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferenceStoreTest, AFileThatHoldsTheValuesAlreadyIsNotWrittenAgain) {
  PreferenceStore store = Open();
  ASSERT_EQ(store.PutBoolean(kSection, "rbLZW", true), PutResult::kSaved);
  ASSERT_EQ(store.WriteCount(), 1u);
  // kSaved means that the file holds the value, not that this call wrote it.
  EXPECT_EQ(store.PutBoolean(kSection, "rbLZW", true), PutResult::kSaved);
  EXPECT_EQ(store.WriteCount(), 1u);

  // What counts is the file as it is now, not as the store left it.
  const std::string other = "[ZeltaWriterPlugin]\nrbLZW = bool:false\n";
  // The list is built before the loop runs, so ReadText sees the store's own text, not the changed
  // one. Its extra newline leaves the values alike, yet the file is written again: the text is
  // compared, not the values. With the three rewrites the count goes from 1 to 4.
  for (const std::string& changed : {other, ReadText(File()) + "\n", std::string()}) {
    WriteText(File(), changed);
    EXPECT_EQ(store.PutBoolean(kSection, "rbLZW", true), PutResult::kSaved);
    EXPECT_EQ(Open().GetBoolean(kSection, "rbLZW"), true) << changed;
  }
  EXPECT_EQ(store.WriteCount(), 4u);

#ifndef _WIN32
  // A pipe put in the file's place is never read to compare (that would wait for a writer):
  // the values are written into it.
  std::filesystem::remove(File());
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  std::string piped;
  // Opening a pipe for reading waits until someone opens it for writing, so the reader needs its
  // own thread; on this thread it would block before the put could run.
  std::thread reader([&] { piped = ReadText(File()); });
  EXPECT_EQ(store.PutBoolean(kSection, "rbLZW", true), PutResult::kSaved);
  // The join must come before piped is looked at, since the other thread assigns it.
  reader.join();
  EXPECT_TRUE(piped.ends_with("[ZeltaWriterPlugin]\nrbLZW = bool:true\n")) << piped;
  // Still a pipe, so the store wrote through the path instead of renaming a new file over it.
  EXPECT_EQ(std::filesystem::status(File()).type(), std::filesystem::file_type::fifo);
#endif
}

TEST_F(PreferenceStoreTest, AFailedWriteAtTheEndOfAHoldIsWarnedAndTheValuesKept) {
  WriteText(folder_ / "plain", "a file where a folder should be");
  PreferenceStore store(folder_ / "plain" / "preferences",
                        [this](std::string_view warning) { warnings_.emplace_back(warning); });
  store.HoldWrites();
  EXPECT_EQ(store.PutBoolean(kSection, "rbLZW", true), PutResult::kHeld);
  EXPECT_EQ(store.PutBoolean(kSection, "rbJPEG", false), PutResult::kHeld);
  // Nothing is tried on disk during the hold, so the bad folder goes unnoticed until EndHold,
  // which then warns once for both changes.
  EXPECT_TRUE(warnings_.empty());
  EXPECT_FALSE(store.EndHold());
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_EQ(warnings_[0].rfind("cannot save preferences to " + (folder_ / "plain" / "preferences").string() +
                                   ": cannot create the folder ", 0),
            0u)
      << warnings_[0];
  EXPECT_EQ(store.GetBoolean(kSection, "rbLZW"), true);
  // Only writes that succeeded are counted.
  EXPECT_EQ(store.WriteCount(), 0u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"plain"});

  // Once the folder can be made, the next write takes the kept values along.
  std::filesystem::remove(folder_ / "plain");
  // This put names just one key, but the whole set of values is written, so the two from the
  // failed hold reach the file with it.
  EXPECT_EQ(store.PutInteger(kSection, "puFileVersion", 4), PutResult::kSaved);
  const PreferenceStore reread(folder_ / "plain" / "preferences", nullptr);
  EXPECT_EQ(reread.GetBoolean(kSection, "rbLZW"), true);
  EXPECT_EQ(reread.GetBoolean(kSection, "rbJPEG"), false);
}

// The inner braces destroy the store with its hold still open; the destructor has to write the
// change, as EndHold is not called.
TEST_F(PreferenceStoreTest, AStoreClosedWhileHoldingWritesWhatItHeld) {
  {
    PreferenceStore store = Open();
    store.HoldWrites();
    store.PutBoolean(kSection, "cbExportProtected", true);
    EXPECT_FALSE(std::filesystem::exists(File()));
  }
  EXPECT_EQ(Open().GetBoolean(kSection, "cbExportProtected"), true);
}

TEST_F(PreferenceStoreTest, AnUnusableFileIsMovedAsideWhenTheHeldChangesAreWritten) {
  const std::string corrupt = "garbage\n";
  WriteText(File(), corrupt);
  PreferenceStore store = Open();
  // The hold delays the move as well as the write: the unusable file keeps its place and its text
  // until EndHold, which first moves it to preferences.corrupt and then writes the new one.
  store.HoldWrites();
  store.PutBoolean(kSection, "rbJPEG", true);
  EXPECT_EQ(ReadText(File()), corrupt);
  EXPECT_EQ(warnings_.size(), 1u);  // the file's fault only
  EXPECT_TRUE(store.EndHold());
  EXPECT_EQ(ReadText(folder_ / "preferences.corrupt"), corrupt);
  EXPECT_EQ(Open().GetBoolean(kSection, "rbJPEG"), true);
}

TEST_F(PreferenceStoreTest, ACorruptFileIsReportedIgnoredAndMovedAsideBeforeTheFirstWrite) {
  const std::string corrupt = "[ZeltaWriterPlugin]\nrbLZW = bool:true\ncbPatterns = maybe\n";
  WriteText(File(), corrupt);
  PreferenceStore store = Open();
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("is corrupt (line 3: a value is bool:... or int:...)"),
            std::string::npos)
      << warnings_[0];
  EXPECT_NE(warnings_[0].find("will be moved aside"), std::string::npos);
  // Nothing of it is believed, not even the lines before the fault.
  EXPECT_EQ(store.GetBoolean(kSection, "rbLZW"), std::nullopt);
  // Reading does not touch it.
  EXPECT_EQ(ReadText(File()), corrupt);

  // The first put moves the old file aside and then writes, which adds the second warning and
  // leaves both files in the folder.
  EXPECT_EQ(store.PutInteger(kSection, "puFileVersion", 2), PutResult::kSaved);
  ASSERT_EQ(warnings_.size(), 2u);
  EXPECT_NE(warnings_[1].find("moved the unusable preferences file"), std::string::npos);
  EXPECT_NE(warnings_[1].find("preferences.corrupt"), std::string::npos);
  EXPECT_EQ(ReadText(folder_ / "preferences.corrupt"), corrupt);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"preferences", "preferences.corrupt"}));
  // Later writes just write.
  EXPECT_EQ(store.PutInteger(kSection, "puFileVersion", 3), PutResult::kSaved);
  EXPECT_EQ(warnings_.size(), 2u);
  EXPECT_EQ(Open().GetInteger(kSection, "puFileVersion"), 3);

  // A second corrupt file does not replace the first one kept.
  const std::string second = "garbage\n";
  // The name preferences.corrupt is taken by now, so the next file set aside gets the suffix .2
  // and both texts survive.
  WriteText(File(), second);
  PreferenceStore again = Open();
  EXPECT_EQ(again.PutBoolean(kSection, "rbJPEG", true), PutResult::kSaved);
  EXPECT_EQ(ReadText(folder_ / "preferences.corrupt"), corrupt);
  EXPECT_EQ(ReadText(folder_ / "preferences.corrupt.2"), second);
}

TEST_F(PreferenceStoreTest, AFileThatIsNoFileIsUnusableToo) {
  // Makes the preferences path itself a folder with something in it. It is moved aside whole, so
  // the inner folder must turn up under the new name.
  std::filesystem::create_directories(File() / "inside");
  PreferenceStore store = Open();
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("cannot read the preferences file"), std::string::npos);
  EXPECT_EQ(store.PutBoolean(kSection, "rbJPEG", true), PutResult::kSaved);
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "preferences.corrupt" / "inside"));
  EXPECT_EQ(Open().GetBoolean(kSection, "rbJPEG"), true);
}

#ifndef _WIN32
// The file behind a link is replaced and the link stays, also when the file must first be
// moved aside; a device is written into, never read nor moved.
TEST_F(PreferenceStoreTest, LinksAreFollowedAndDevicesWrittenInto) {
  std::filesystem::create_directories(folder_ / "real");
  WriteText(folder_ / "real" / "preferences", "[ZeltaWriterPlugin]\nrbLZW = bool:true\n");
  // A relative target is resolved from the folder of the link, not from the working directory.
  std::filesystem::create_symlink("real/preferences", File());
  {
    PreferenceStore store = Open();
    EXPECT_EQ(store.GetBoolean(kSection, "rbLZW"), true);
    EXPECT_EQ(store.PutBoolean(kSection, "rbJPEG", true), PutResult::kSaved);
  }
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_EQ(Open().GetBoolean(kSection, "rbJPEG"), true);

  WriteText(folder_ / "real" / "preferences", "garbage\n");
  // The temporary store finds the garbage when opened and moves it on the put. The kept copy lands
  // beside the real file, not beside the link, so the listing of the outer folder stays at two
  // names.
  EXPECT_EQ(Open().PutBoolean(kSection, "rbJPEG", false), PutResult::kSaved);
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_EQ(ReadText(folder_ / "real" / "preferences.corrupt"), "garbage\n");
  EXPECT_EQ(Open().GetBoolean(kSection, "rbJPEG"), false);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"preferences", "real"}));

  // The garbage above has left warnings in the shared list; they would hide whether the store on
  // the device gives any.
  warnings_.clear();
  PreferenceStore null("/dev/null", [this](std::string_view warning) { warnings_.emplace_back(warning); });
  EXPECT_EQ(null.PutBoolean(kSection, "rbJPEG", true), PutResult::kSaved);
  // The streamed element is evaluated only if the check fails, and then the list has a first
  // entry.
  EXPECT_TRUE(warnings_.empty()) << warnings_[0];
  // Replacing the path by a rename would have left a regular file here.
  EXPECT_EQ(std::filesystem::status("/dev/null").type(), std::filesystem::file_type::character);
}
#endif

TEST_F(PreferenceStoreTest, StoredValuesCanBeHiddenFromReadsAndAreStillKept) {
  WriteText(File(), "[Other]\nflag = bool:true\n[ZeltaWriterPlugin]\npuFileVersion = int:2\nrbLZW = bool:true\n");
  PreferenceStore store = Open();
  // Hiding affects the getters only. The values stay in the store, so the next put writes them
  // back to the file instead of dropping them.
  store.HideStoredValues();
  EXPECT_EQ(store.GetInteger(kSection, "puFileVersion"), std::nullopt);
  EXPECT_EQ(store.GetBoolean(kSection, "rbLZW"), std::nullopt);
  EXPECT_EQ(store.GetBoolean("Other", "flag"), std::nullopt);
  EXPECT_EQ(store.PutInteger(kSection, "puFileVersion", 4), PutResult::kSaved);
  EXPECT_EQ(store.GetInteger(kSection, "puFileVersion"), 4);  // written in this session
  // A put brings back its own key alone; the other stored ones stay hidden.
  EXPECT_EQ(store.GetBoolean(kSection, "rbLZW"), std::nullopt);
  // Hiding is not recorded in the file, so a new store sees the old values and the new one.
  const PreferenceStore next = Open();
  EXPECT_EQ(next.GetInteger(kSection, "puFileVersion"), 4);
  EXPECT_EQ(next.GetBoolean(kSection, "rbLZW"), true);
  EXPECT_EQ(next.GetBoolean("Other", "flag"), true);
}

TEST_F(PreferenceStoreTest, NamesTheFileCouldNotHoldAreRefused) {
  PreferenceStore store = Open();
  EXPECT_EQ(store.PutBoolean(kSection, "a=b", true), PutResult::kBadName);
  EXPECT_EQ(store.PutInteger("", "key", 1), PutResult::kBadName);
  EXPECT_EQ(store.PutInteger(kSection, "line\nbreak", 1), PutResult::kBadName);
  // A refused name leaves no trace: the value is not kept for the session, unlike after a failed
  // write, and no file is created.
  EXPECT_TRUE(store.Values().empty());
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PreferenceStoreTest, AStoreInMemoryWritesNoFile) {
  PreferenceStore store;
  // Without a file there is nothing to fail, and the put answers kSaved once the value is in
  // memory.
  EXPECT_EQ(store.PutBoolean(kSection, "rbJPEG", false), PutResult::kSaved);
  EXPECT_EQ(store.GetBoolean(kSection, "rbJPEG"), false);
  EXPECT_EQ(store.File(), std::nullopt);
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace zelta::host::testing
