/*
 * Turns the argument vector into a CommandLine, or throws a UsageError at the first thing it
 * cannot accept. ParseCommandLine looks for a request for help, then hands the arguments to a
 * Parser, which walks them with one cursor that Value moves too. What concerns a single option is
 * checked as it is read; rules that join several options wait for Finish, since options may come
 * in any order. One Parser serves one call of Parse, because what it has seen and stored is not
 * reset.
 */
#include "tools/zelta-export/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include "importer/import_limits.h"
#include "tools/arguments/positive_number.h"
#include "tools/zelta-export/movie_previews.h"

namespace zelta::cli {
namespace {

bool IsHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

struct Word {
  std::string_view text;
  std::int32_t value;
};

// The order of the entries is also the order in which an error message lists them.
constexpr std::array<Word, 4> kDpiWords{{{"300", 300}, {"150", 150}, {"72", 72}, {"36", 36}}};
constexpr std::array<Word, 3> kVersionWords{{{"2", 2}, {"3", 3}, {"4", 4}}};
constexpr std::array<Word, 3> kSizeWords{{{"content", static_cast<std::int32_t>(MovieSizeChoice::kContent)},
                                          {"artboard", static_cast<std::int32_t>(MovieSizeChoice::kArtboard)},
                                          {"border", static_cast<std::int32_t>(MovieSizeChoice::kBorder)}}};

// Matches the exact text, so case and leading zeros count. The list of allowed words grows while
// the loop searches and is complete only when nothing matched: --dpi 100 ends in "--dpi must be
// one of 300|150|72|36, not '100'".
template <std::size_t N>
std::int32_t PickWord(const std::array<Word, N>& words, const std::string& option,
                      const std::string& value) {
  std::string allowed;
  for (const Word& word : words) {
    if (word.text == value) return word.value;
    allowed += (allowed.empty() ? "" : "|") + std::string(word.text);
  }
  throw UsageError(option + " must be one of " + allowed + ", not '" + value + "'");
}

// The check box options, each with its --no- form.
struct CheckOption {
  std::string_view name;  // without "--"
  // A pointer to member, so that one loop in CheckBoxFlag can set whichever control the table row
  // names.
  std::optional<bool> DialogChoices::*choice;
};

constexpr std::array<CheckOption, 6> kCheckOptions{{
    {"meshes", &DialogChoices::meshes},
    {"patterns", &DialogChoices::patterns},
    {"text", &DialogChoices::text},
    {"charts", &DialogChoices::charts},
    {"separate-layers", &DialogChoices::separateLayers},
    {"protect", &DialogChoices::protect},
}};

enum class CommandOption { kListFormats, kShowOptions, kAbout, kMenuAbout };

std::string CommandOptionName(CommandOption option) {
  switch (option) {
    case CommandOption::kListFormats: return "--list-formats";
    case CommandOption::kShowOptions: return "--show-options";
    case CommandOption::kAbout: return "--about";
    case CommandOption::kMenuAbout: return "--menu-about";
  }
  // Reached only by a value outside the enumeration; the switch returns for each named one.
  return "";
}

Command CommandOf(CommandOption option) {
  switch (option) {
    case CommandOption::kListFormats: return Command::kListFormats;
    case CommandOption::kShowOptions: return Command::kShowOptions;
    case CommandOption::kAbout: return Command::kAbout;
    case CommandOption::kMenuAbout: return Command::kMenuAbout;
  }
  return Command::kHelp;
}

class Parser {
 public:
  explicit Parser(std::span<const std::string> arguments) : arguments_(arguments) {}

  CommandLine Parse() {
    bool optionsEnded = false;
    for (next_ = 0; next_ < arguments_.size();) {
      // The cursor moves on before the argument is handled, so that Value finds the option's value
      // at next_ and can step over it. This is why the loop header has no increment.
      const std::string& argument = arguments_[next_++];
      // An empty argument does not start with "-" and so goes to Positional, which refuses it. A
      // lone "-" goes to Option and ends as an unknown option.
      if (optionsEnded || !argument.starts_with("-")) {
        Positional(argument);
      } else if (argument == "--") {
        optionsEnded = true;
      } else {
        Option(argument);
      }
    }
    Finish();
    return result_;
  }

 private:
  void Positional(const std::string& argument) {
    if (!result_.inputPath.empty()) throw UsageError("unexpected argument '" + argument + "'");
    if (argument.empty()) throw UsageError("the input document's path is empty");
    result_.inputPath = argument;
  }

  void Option(const std::string& argument) {
    std::string name = argument;
    std::optional<std::string> attached;
    // Only long options are split, and at the first '=': "--prefs=a=b" gives the value "a=b",
    // while "-o=x" stays whole and matches no option.
    if (argument.starts_with("--")) {
      const std::size_t equals = argument.find('=');
      if (equals != std::string::npos) {
        name = argument.substr(0, equals);
        attached = argument.substr(equals + 1);
      }
    }
    if (name == "-o" || name == "--output") {
      result_.outputPath = Value(name, attached, "a path");
      return;
    }
    if (name == "--plugin") {
      result_.pluginPath = Value(name, attached, "a path");
      return;
    }
    if (name == "--prefs") {
      result_.prefsPath = Value(name, attached, "a path");
      return;
    }
    if (name == "--preview") {
      result_.previewPath = Value(name, attached, "a path");
      return;
    }
    if (name == "--page") {
      const std::string value = Value(name, attached, "a page number");
      int page = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), page);
      // from_chars reports overflow and text without digits as an error and takes no leading blank
      // or plus sign. It stops quietly at the first other character, so the end pointer must be
      // compared too: "3x" yields 3 but is refused.
      if (error != std::errc() || end != value.data() + value.size() || page < 1 || page > importer::kMaxPages) {
        throw UsageError("--page needs a page number from 1 to " + std::to_string(importer::kMaxPages) + ", not '" +
                         value + "'");
      }
      result_.page = page;
      return;
    }
    if (name == "--preview-scale") {
      const std::string value = Value(name, attached, "a number");
      const auto scale = tools::ParsePositiveNumber(value);
      if (!scale) throw UsageError("--preview-scale must be a positive number, not '" + value + "'");
      result_.previewScale = *scale;
      haveScale_ = true;
      return;
    }
    // The order matters: options with a value are tried first, then an attached value is refused,
    // so FlagOption sees bare names only and need not look for one.
    if (ValueOption(name, attached)) return;
    if (attached) throw UsageError(name + " takes no value");
    if (FlagOption(name)) return;
    throw UsageError("unknown option '" + argument + "'");
  }

  // Options with a value that set a control of the options dialog.
  bool ValueOption(const std::string& name, const std::optional<std::string>& attached) {
    if (name == "--quality") {
      const std::string value = Value(name, attached);
      const auto entry = QualityEntryText(value);
      if (!entry) {
        throw UsageError("--quality must be one of " + QualityWords() + ", not '" + value + "'");
      }
      // Noted only once the value is accepted; a refused value has already thrown.
      NoteDialogOption(name);
      result_.choices.quality = *entry;
    } else if (name == "--dpi") {
      const std::string value = Value(name, attached);
      result_.choices.dpi = PickWord(kDpiWords, name, value);
      NoteDialogOption(name);
    } else if (name == "--format-version") {
      const std::string value = Value(name, attached);
      result_.choices.formatVersion = PickWord(kVersionWords, name, value);
      NoteDialogOption(name);
    } else if (name == "--size") {
      const std::string value = Value(name, attached);
      // Undoes the cast made in kSizeWords, whose values all come from this enumeration.
      result_.choices.size = static_cast<MovieSizeChoice>(PickWord(kSizeWords, name, value));
      NoteDialogOption(name);
    } else {
      return false;
    }
    return true;
  }

  bool FlagOption(const std::string& name) {
    if (name == "--list-formats") {
      CommandFlag(CommandOption::kListFormats);
    } else if (name == "--show-options") {
      CommandFlag(CommandOption::kShowOptions);
    } else if (name == "--about") {
      CommandFlag(CommandOption::kAbout);
    } else if (name == "--menu-about") {
      CommandFlag(CommandOption::kMenuAbout);
    } else if (name == "--print-urls") {
      Once(name);
      result_.printUrls = true;
    } else if (name == "--default-options") {
      Once(name);
      result_.defaultOptions = true;
    } else if (name == "--jpeg" || name == "--lossless") {
      const BitmapChoice choice = name == "--jpeg" ? BitmapChoice::kJpeg : BitmapChoice::kLossless;
      // Compared before DialogOption records the name, so that a contradiction gets its own
      // message. The same flag twice passes this test and is then caught by Once.
      if (result_.choices.bitmap && *result_.choices.bitmap != choice) {
        throw UsageError("--jpeg and --lossless exclude each other");
      }
      DialogOption(name);
      result_.choices.bitmap = choice;
    } else if (name == "--cancel") {
      DialogOption(name);
      result_.choices.cancel = true;
    } else {
      // Whatever is left is tried as a check box; false from there makes Option report an unknown
      // option.
      return CheckBoxFlag(name);
    }
    return true;
  }

  bool CheckBoxFlag(const std::string& name) {
    for (const CheckOption& option : kCheckOptions) {
      const std::string on = "--" + std::string(option.name);
      const std::string off = "--no-" + std::string(option.name);
      // Both spellings are built from the table's name: "meshes" answers to --meshes and
      // --no-meshes.
      if (name != on && name != off) continue;
      const bool checked = name == on;
      std::optional<bool>& choice = result_.choices.*option.choice;
      // An unset choice means neither form was given yet. With --text stored as true, --no-text
      // stops here, while a second --text goes on to Once.
      if (choice && *choice != checked) throw UsageError(on + " and " + off + " exclude each other");
      DialogOption(name);
      choice = checked;
      return true;
    }
    return false;
  }

  // At most one command per command line. command_ left empty means an export, which has no flag
  // of its own.
  void CommandFlag(CommandOption option) {
    const std::string name = CommandOptionName(option);
    if (command_ && *command_ == option) throw UsageError(name + " given twice");
    if (command_) {
      throw UsageError(CommandOptionName(*command_) + " and " + name + " cannot be combined");
    }
    command_ = option;
  }

  // A flag of the options dialog: given once only.
  void DialogOption(const std::string& name) {
    Once(name);
    NoteDialogOption(name);
  }

  // Only the first name is kept, as an example for the message in Finish when a command flag is
  // given as well.
  void NoteDialogOption(const std::string& name) {
    if (firstDialogOption_.empty()) firstDialogOption_ = name;
  }

  void Once(const std::string& name) {
    if (!seen_.insert(name).second) throw UsageError(name + " given twice");
  }

  // The option's value, attached ("--name=value") or the next argument; never empty.
  std::string Value(const std::string& name, const std::optional<std::string>& attached,
                    const char* what = "a value") {
    // Both spellings share one key, so "-o a --output b" counts as given twice.
    Once(name == "-o" ? "--output" : name);
    std::string value;
    if (attached) {
      value = *attached;
    } else if (next_ < arguments_.size()) {
      // The next argument is taken whatever it looks like, even with a leading "-": "--prefs
      // --about" makes "--about" the preference file.
      value = arguments_[next_++];
    }
    // A missing argument, an empty one and "--name=" all arrive here as an empty string.
    if (value.empty()) throw UsageError(name + " needs " + what);
    return value;
  }

  // Runs after the last argument, when it is known whether a command flag was given. Without one
  // the line must be a full export; with one, everything that belongs to exports is refused. The
  // plug-in, the preference file, --print-urls and --default-options are not tested, so they may
  // accompany any command.
  void Finish() {
    if (!command_) {
      // Tested before the two single cases, so that an empty command line gets the list of
      // commands and not just "no input document given".
      if (result_.inputPath.empty() && result_.outputPath.empty()) {
        throw UsageError("nothing to do: give INPUT -o OUTPUT, --show-options, --about, "
                         "--menu-about or --list-formats");
      }
      if (result_.inputPath.empty()) throw UsageError("no input document given");
      if (result_.outputPath.empty()) throw UsageError("no output file given: add -o OUTPUT");
      const auto& choices = result_.choices;
      // An unset bitmap choice compares unequal to kLossless, so --quality alone passes.
      if (choices.quality && choices.bitmap == BitmapChoice::kLossless) {
        throw UsageError("--quality sets the JPEG compression and cannot be combined with --lossless");
      }
      // The flag is needed because previewScale starts at 1.0, which cannot be told from an
      // explicit "--preview-scale 1".
      if (haveScale_ && result_.previewPath.empty()) throw UsageError("--preview-scale needs --preview");
      if (!result_.previewPath.empty() && !PreviewsBuiltIn()) {
        throw UsageError("--preview is not available in this build: it draws with Cairo, which this "
                         "build goes without");
      }
      result_.command = Command::kExport;
      return;
    }
    const std::string name = CommandOptionName(*command_);
    if (!result_.inputPath.empty()) {
      throw UsageError(name + " takes no document: unexpected argument '" + result_.inputPath + "'");
    }
    if (!result_.outputPath.empty()) throw UsageError(name + " takes no output file");
    if (result_.page) throw UsageError(name + " reads no document: --page is for exports");
    if (!result_.previewPath.empty() || haveScale_) {
      throw UsageError(name + " writes no movie to preview: --preview is for exports");
    }
    if (!firstDialogOption_.empty()) {
      throw UsageError(firstDialogOption_ + " sets the options of an export and cannot be combined with " +
                       name);
    }
    result_.command = CommandOf(*command_);
  }

  // A view, not a copy: the caller's strings must live until Parse returns.
  std::span<const std::string> arguments_;
  std::size_t next_ = 0;
  CommandLine result_;
  std::optional<CommandOption> command_;
  std::set<std::string> seen_;
  std::string firstDialogOption_;
  bool haveScale_ = false;
};

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
  // Searched before any parsing, so a line with mistakes in it still gets the help. A default
  // CommandLine already carries kHelp.
  if (std::any_of(arguments.begin(), arguments.end(), IsHelp)) return CommandLine{};
  return Parser(arguments).Parse();
}

}  // namespace zelta::cli
