// Another copy of the game's score saving, run by the Windows tests as a
// process of its own, in the current folder:
//   score_saver save FIRST COUNT  loads the table as the game does at start-up,
//                                 writes "r" on its output, then saves the
//                                 crash tests' entries from FIRST on, COUNT of
//                                 them or for ever (0)
//   score_saver hold              takes the score file's lock, writes "h", and
//                                 keeps it until its input ends
// Exits 0, 1 when a save or the lock fails, 2 on wrong arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "scores/score_file.h"
#include "scores/score_file_lock.h"
#include "../support/killed_saves.h"

namespace {

using namespace zevlon;

void Say(char what) {
  std::fputc(what, stdout);
  std::fflush(stdout);
}

int Save(uint32_t first, uint32_t count) {
  TopTen table;
  ScoreFileState state = LoadScores(table);
  Say('r');
  const std::unique_ptr<ScoreFileLock> lock = MakeScoreFileLock();
  for (uint32_t n = 0; count == 0 || n < count; ++n) {
    const TScoreEntry entry = testing::SaverEntry(first + n);
    InsertScore(table, entry);
    try {
      SaveScores(table, state, entry, *lock);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "score_saver: %s\n", error.what());
      return 1;
    }
  }
  return 0;
}

int Hold() {
  const std::unique_ptr<ScoreFileLock> lock = MakeScoreFileLock();
  int error = -1;
  lock->Lock(kScoreFileName, [&error](int answer) { error = answer; });
  if (error != 0) return 1;
  Say('h');
  while (std::fgetc(stdin) != EOF) {
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "save") == 0) {
    return Save(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)),
                static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
  }
  if (argc == 2 && std::strcmp(argv[1], "hold") == 0) return Hold();
  std::fprintf(stderr, "usage: score_saver save FIRST COUNT | hold\n");
  return 2;
}
