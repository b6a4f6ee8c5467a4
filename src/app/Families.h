#pragma once
// Both families in one game: the hero pair and the sheep each keep their
// progress, coins and switches in a store of their own, and the family the
// player chose last is remembered for the next launch.
//
// The choice lives in a file of its own beside the stores ("family.json"),
// not in either family's store: it decides which store to open, so it must be
// known before any is opened; a damaged store moved aside must not take the
// choice with it; and a switch must write nothing into the store of the
// family left behind.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Services.h"

namespace pf {
class Content;
}

namespace pf::app {

// The family of a first launch, and of a remembered value the game cannot use.
inline constexpr const char* kFirstFamily = "heroes";
// The name of the file that remembers the choice, in the folder of the stores.
inline constexpr const char* kChoiceFile = "family.json";

class FamilyStores : public PackStores {
 public:
  // The stores of a folder, "prefs-<pack>.sqlite" for each family, and the
  // remembered choice. `named`: a folder the player named (--prefs), whose
  // files are moved aside only when they look like damaged stores of the game.
  FamilyStores(std::string folder, bool named);
  // A fresh store in memory for each family, and no choice kept (headless plays).
  FamilyStores();

  std::unique_ptr<Prefs> take(const std::string& pack, std::string& why) override;
  void keep(const std::string& pack, std::unique_ptr<Prefs> store) override;
  void remember(const std::string& pack) override;

  // The family to open on when the command line names none: the one
  // remembered, when `content` has it; the hero pair on a first launch. A
  // remembered value that cannot be used is said in one line, and the hero
  // pair opens. `from` says which: "remembered" or "default".
  std::string opening(const Content& content, std::string& from) const;
  // Empty for stores in memory.
  std::string choicePath() const;

  // Runs on each store as it opens (the page writes its saves back after
  // every commit), and after the choice was written.
  std::function<void(Prefs&)> onOpen;
  std::function<void(const std::string& pack)> onRemember;

 private:
  std::string folder_;  // ends in '/'; empty in memory
  bool named_ = false;
  bool memory_ = false;
  std::map<std::string, std::unique_ptr<Prefs>> kept_;
};

// The stores of the player's data folder (`prefsFolder` empty), or of a
// folder named with --prefs (made when missing).
std::unique_ptr<FamilyStores> familyStoresFor(const std::string& prefsFolder);

// Reads the family a choice file names. True with `pack` set, or left empty
// when there is no file (a first launch); false with the reason when the
// file cannot be read or names no family.
bool readFamilyChoice(const std::string& path, std::string& pack, std::string& why);
// Writes it aside, synced, and moves it over: a crash leaves the old choice
// or the new one, never half of one.
bool writeFamilyChoice(const std::string& path, const std::string& pack, std::string& why);

// Whether a --prefs path names a folder of stores rather than one store: an
// existing folder, or a path that ends in '/'.
bool namesFolder(const std::string& path);

}  // namespace pf::app
