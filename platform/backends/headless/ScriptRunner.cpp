/*
 * Plays a text script of player actions and checks against the game, with no window. Tokenize and
 * ParseCommand turn a line into a Command, whose target stays as parsed words; Resolve looks it up
 * when the command runs, so a script may name objects that do not exist yet when it is read.
 * Runner does the playing: Begin sets up the engine, the hooks and the first scene and has to come
 * before Step, which executes one command and turns a failure into a result. RunScript parses a
 * whole file before playing it, while ScriptSession feeds single lines to the same Runner. Script
 * seconds are counted in frames, 60 to a second, not by the clock.
 */
#include "platform/backends/headless/ScriptRunner.h"

// Index: parsing (tokens, targets, commands) · resolving targets · the commands · RunScript.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/backends/common/Pictures.h"
#include "platform/backends/common/TraceRecorder.h"
#include "platform/backends/headless/Offscreen.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/device/Application.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/ScriptHooks.h"
#include "platform/log/Log.h"
#include "platform/log/Trace.h"
#include "platform/storage/SaveStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Finger.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/UI.h"

namespace kz {
namespace {

// ---- parsing --------------------------------------------------------------------------------

struct ParseError {
  // Printed behind "line N: ", so it carries no line number itself.
  std::string message;
};

// A line's words. Double quotes group words ("two words", with \" and \\ inside). A '#' at
// the start or after a space begins a comment; elsewhere it is part of a word (@Type#2, /#-1).
struct Line {
  // Quotes and escapes are already taken out here, so "a b" in quotes is one word of three
  // characters.
  std::vector<std::string> words;
  std::vector<size_t> starts;  // where each word begins in `text`
  std::string text;            // the line without its comment

  // Everything from word i on, as written (quotes of a single quoted word removed).
  std::string Rest(size_t i) const {
    // Lets a command with optional text ask without checking: mark alone gives an empty text.
    if (i >= words.size()) return "";
    // Cut from the line rather than joined from the words, so inner spacing and quotes survive: in
    // expect log a  "b", word 2 onward is a  "b" with both spaces and the quotes.
    std::string r = text.substr(starts[i]);
    while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.pop_back();
    // Holds just when the quoted word is the last one. With "a" b there are two words left, and
    // the quotes stay as part of the text.
    if (i + 1 == words.size() && r.size() >= 2 && r.front() == '"') return words[i];
    return r;
  }
};

// Works in two passes, first cutting the comment, then splitting at spaces. A blank line or a pure
// comment gives no words, and the callers skip it; they must, since ParseCommand reads the first
// word unchecked.
Line Tokenize(const std::string& raw) {
  Line l;
  std::string text = raw;
  // std::getline removes the line feed but leaves the carriage return of a file with Windows line
  // ends, which would otherwise stick to the text.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  size_t i = 0;
  bool inQuote = false;
  // Cut the comment first, minding quotes.
  for (size_t k = 0; k < text.size(); ++k) {
    char c = text[k];
    if (c == '"' && (k == 0 || text[k - 1] != '\\')) inQuote = !inQuote;
    // In tap @T#2 # note the first '#' follows a letter and stays, the second follows a space and
    // cuts the line there.
    if (c == '#' && !inQuote && (k == 0 || std::isspace(static_cast<unsigned char>(text[k - 1])))) {
      text = text.substr(0, k);
      break;
    }
  }
  // Stored after the cut and before the split, so the offsets in starts fit this text.
  l.text = text;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size()) break;
    // Taken before the opening quote is stepped over; Rest recognises a quoted word by finding
    // that quote at this offset.
    l.starts.push_back(i);
    std::string w;
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char c = text[i++];
        // The two escapes are \" and \\. A backslash before any other character is kept as it
        // stands.
        if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) {
          w += text[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          w += c;
        }
      }
      if (!closed) throw ParseError{"a quote is not closed"};
    } else {
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) w += text[i++];
    }
    l.words.push_back(w);
  }
  return l;
}

// The whole text has to be a number that fits an int: "", "12x" and an overflowing value are
// refused. from_chars does not accept a leading '+', so it is stepped over here.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  if (*b == '+') ++b;
  auto r = std::from_chars(b, s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// from_chars also reads the words inf and nan, which the isfinite test turns away, and it ignores
// the locale, so the decimal sign is a point on each machine.
bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// The casts to unsigned char matter: the character tests are undefined for negative values, which
// bytes outside ASCII can have.
bool IsIdentifier(const std::string& s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

struct Step {  // a "/Name" or "/#i" after the base
  bool byIndex = false;
  std::string name;
  // A negative index counts from the end, -1 being the last live child.
  int index = 0;
};

// The words of a target, checked for form only. The first character picks the kind: '@' a
// component type, '&' an operation that a button or trigger calls, anything else an object name.
// Resolve does the lookup.
struct TargetSpec {
  enum class Kind { Name, Type, Op } kind = Kind::Name;
  std::string text;  // as written, for messages
  std::vector<std::string> segments;  // Name: "a/b/c" split (steps hold the rest)
  std::string type;                   // Type / Op (optional for Op)
  // Counts components, not objects; negative counts from the end.
  std::optional<int> index;           // @Type#i
  std::string field;                  // @Type.field
  std::optional<int> fieldIndex;      // @Type.field[i]
  std::string op;
  // Absent matches a call with any argument. An empty pair of parentheses is present but empty,
  // and matches just the calls whose argument reads as empty text.
  std::optional<std::string> arg;     // &Op(ARG)
  std::vector<Step> steps;
};

// A part that begins with '#' is always read as an index, so a child whose name begins that way
// can be reached by its index but not by its name.
Step ParseStep(const std::string& seg, const std::string& whole) {
  if (seg.empty()) throw ParseError{"empty part in target \"" + whole + "\""};
  Step s;
  if (seg[0] == '#') {
    if (!ParseInt(seg.substr(1), s.index)) throw ParseError{"bad child index \"" + seg + "\" in \"" + whole + "\""};
    s.byIndex = true;
  } else {
    s.name = seg;
  }
  return s;
}

// Empty parts are kept, "a//b" giving "a", "" and "b", so that ParseStep can refuse them instead
// of a doubled slash passing unnoticed.
std::vector<std::string> SplitSlashes(const std::string& s) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (true) {
    size_t slash = s.find('/', pos);
    out.push_back(s.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos));
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return out;
}

// Throws ParseError for bad form and looks nothing up. For "@T.f[0]/Icon" the base is "@T.f[0]"
// and the rest "Icon", which gives type T, field f, fieldIndex 0 and one step named Icon. A name
// target is split at its slashes directly and returns early.
TargetSpec ParseTarget(const std::string& text) {
  TargetSpec t;
  t.text = text;
  if (text.empty()) throw ParseError{"empty target"};
  std::string base = text, rest;
  if (text[0] == '@' || text[0] == '&') {
    // The base ends at the first '/' outside an argument's parentheses.
    size_t depth = 0, cut = std::string::npos;
    // In "&Show(a/b)/Icon" the depth is 1 at the first slash, which belongs to the argument, and
    // back to 0 at the second, where the base is cut.
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '(') ++depth;
      else if (text[i] == ')' && depth) --depth;
      else if (text[i] == '/' && depth == 0) {
        cut = i;
        break;
      }
    }
    if (cut != std::string::npos) {
      base = text.substr(0, cut);
      rest = text.substr(cut + 1);
      // An empty rest means "no steps" further down, so without this check "@T/" would quietly
      // read as "@T".
      if (rest.empty()) throw ParseError{"target \"" + text + "\" ends with '/'"};
    }
  }
  if (text[0] == '@') {
    t.kind = TargetSpec::Kind::Type;
    std::string b = base.substr(1);
    size_t hash = b.find('#'), dot = b.find('.');
    // An index and a field exclude each other. "@T#1.f" fails because "1.f" is no integer,
    // "@T.f#1" because "T.f" is no identifier.
    if (hash != std::string::npos) {
      int i;
      if (!ParseInt(b.substr(hash + 1), i)) throw ParseError{"bad index in target \"" + text + "\""};
      t.index = i;
      b = b.substr(0, hash);
    } else if (dot != std::string::npos) {
      std::string f = b.substr(dot + 1);
      b = b.substr(0, dot);
      size_t br = f.find('[');
      if (br != std::string::npos) {
        int i;
        // The test for ']' has to come first: for a text ending in '[' the length f.size() - br -
        // 2 would wrap around. For "f[12]" the size is 5 and br is 1, so the two characters from
        // offset 2 are read.
        if (f.back() != ']' || !ParseInt(f.substr(br + 1, f.size() - br - 2), i))
          throw ParseError{"bad list index in target \"" + text + "\""};
        t.fieldIndex = i;
        f = f.substr(0, br);
      }
      if (!IsIdentifier(f)) throw ParseError{"bad field name in target \"" + text + "\""};
      t.field = f;
    }
    if (!IsIdentifier(b)) throw ParseError{"bad type name in target \"" + text + "\""};
    t.type = b;
  } else if (text[0] == '&') {
    t.kind = TargetSpec::Kind::Op;
    std::string b = base.substr(1);
    size_t paren = b.find('(');
    if (paren != std::string::npos) {
      if (b.back() != ')') throw ParseError{"unclosed '(' in target \"" + text + "\""};
      t.arg = b.substr(paren + 1, b.size() - paren - 2);
      b = b.substr(0, paren);
    }
    // The dot is looked for after the argument has been taken off, so the one in "&Show(a.b)" is
    // not mistaken for the mark between type and operation.
    size_t dot = b.find('.');
    if (dot != std::string::npos) {
      t.type = b.substr(0, dot);
      b = b.substr(dot + 1);
      if (!IsIdentifier(t.type)) throw ParseError{"bad type name in target \"" + text + "\""};
    }
    if (!IsIdentifier(b)) throw ParseError{"bad operation name in target \"" + text + "\""};
    t.op = b;
  } else {
    auto segs = SplitSlashes(text);
    if (segs[0].empty()) throw ParseError{"target \"" + text + "\" starts with '/'"};
    // An index needs a parent to count in, and the first part has none.
    if (segs[0][0] == '#') throw ParseError{"target \"" + text + "\" starts with a child index"};
    t.segments.push_back(segs[0]);
    for (size_t i = 1; i < segs.size(); ++i) {
      t.steps.push_back(ParseStep(segs[i], text));
      if (!t.steps.back().byIndex) t.segments.push_back(segs[i]);
    }
    return t;
  }
  if (!rest.empty())
    for (auto& seg : SplitSlashes(rest)) t.steps.push_back(ParseStep(seg, text));
  return t;
}

// A new command needs a value here, a branch in ParseCommand and a case in Execute. If it merely
// prepares the game and has to run before the first frame, it belongs in the list in EnsureStarted
// too.
enum class Op {
  Wait, Frames, Until, Tap, TapPoint, PressPoint, MovePoint, ReleasePoint, Drag, DragPoint, ExpectActive, ExpectScene, ExpectSave, ExpectItems, ExpectBlocker,
  ExpectState, ExpectLog, ExpectField, AppPause, AppFocus, AppQuit, Network, Save, Screenshot, Mark,
  Key, KeyDown, KeyUp, Hover
};

// One parsed line. Several commands share the same fields, so what a field holds depends on op.
struct Command {
  int line = 0;
  Op op = Op::Wait;
  std::string source;  // the line as written, for messages
  // The number of frames to run or, for until, the most it may wait.
  int frames = 0;
  double seconds = 0;
  bool flag = false;  // active / loaded / on / true
  TargetSpec target;
  // The id of the dragged item, the int to save, or a key of the keyboard as its number.
  int item = 0;
  Vector2 from, to;
  // key is a save key, a scene name or a field name; type is the kind of a save or a component
  // type; text is the value, message or file name that takes up the rest of the line.
  std::string key, type, text;
};

// Leaves out untouched when the word is neither of the two, so the caller has to check the result.
bool ParseBool(const std::string& s, const char* yes, const char* no, bool& out) {
  if (s == yes) out = true;
  else if (s == no) out = false;
  else return false;
  return true;
}

// Part of a frame counts as a whole one: 0.5 s is 30 frames, 0.01 s is 0.6 and becomes 1. The
// small subtraction keeps a product that rounding left a hair above a whole number from costing
// one frame more.
int FramesFor(double seconds) { return seconds <= 0 ? 0 : int(std::ceil(seconds * 60.0 - 1e-6)); }

// What `base` has set for the lines below it: a target that "./" (or a lone ".") stands for.
struct ParseState {
  // Kept in expanded form without a trailing slash, so a relative target can be appended as it is.
  // Empty means that no base is set.
  std::string base;
};

// "./Rest" is the base's "/Rest", "." the base itself; anything else stays as written.
std::string ExpandBase(const std::string& text, const ParseState& state) {
  if (text != "." && text.rfind("./", 0) != 0) return text;
  if (state.base.empty()) throw ParseError{"target \"" + text + "\" is relative, but no base is set (base TARGET)"};
  if (text == "." || text == "./") return state.base;
  // Dropping just the dot keeps the slash as the separator: with base Panel/List, "./#0" becomes
  // "Panel/List/#0".
  return state.base + text.substr(1);
}

// nullopt for a line that only changes how the next lines are read (`base`).
std::optional<Command> ParseCommand(const Line& l, ParseState& state) {
  const auto& w = l.words;
  Command c;
  // Takes the name of the function on purpose of use inside this one: each target parsed below
  // goes through ExpandBase first, which a direct call to kz::ParseTarget would leave out.
  auto ParseTarget = [&](const std::string& text) { return kz::ParseTarget(ExpandBase(text, state)); };
  // The counts include the command word, so need(2, 2, ...) means the command and one argument.
  auto need = [&](size_t min, size_t max, const char* usage) {
    if (w.size() < min || w.size() > max) throw ParseError{std::string("usage: ") + usage};
  };
  auto seconds = [&](const std::string& s, double& out) {
    if (!ParseNumber(s, out) || out < 0) throw ParseError{"not a number of seconds: \"" + s + "\""};
    // FramesFor converts the product to int; this bound keeps it within range.
    if (out * 60.0 > std::numeric_limits<int>::max() - 1) throw ParseError{"too many seconds: \"" + s + "\""};
  };
  const std::string& cmd = w[0];
  if (cmd == "base") {
    need(1, 2, "base TARGET (or base alone to clear it)");
    if (w.size() == 1) {
      state.base.clear();
    } else {
      // The new base may itself be relative to the old one: after base Panel, the line base ./List
      // sets Panel/List.
      std::string base = ExpandBase(w[1], state);
      while (base.size() > 1 && base.back() == '/') base.pop_back();
      ParseTarget(base);  // a base that cannot be a target is refused here, not at every use
      // Assigned last, so a refused base leaves the former one in force for the lines that follow.
      state.base = base;
    }
    return std::nullopt;
  } else if (cmd == "wait") {
    need(2, 2, "wait SECONDS");
    c.op = Op::Wait;
    seconds(w[1], c.seconds);
    c.frames = FramesFor(c.seconds);
  } else if (cmd == "frames") {
    need(2, 2, "frames N");
    c.op = Op::Frames;
    if (!ParseInt(w[1], c.frames) || c.frames < 0) throw ParseError{"not a number of frames: \"" + w[1] + "\""};
  } else if (cmd == "until") {
    need(3, 4, "until TARGET active|inactive [SECONDS]");
    c.op = Op::Until;
    c.target = ParseTarget(w[1]);
    if (!ParseBool(w[2], "active", "inactive", c.flag)) throw ParseError{"expected active or inactive, got \"" + w[2] + "\""};
    // Without a time given the limit is 30 s, that is 1800 frames.
    c.seconds = 30;
    if (w.size() == 4) seconds(w[3], c.seconds);
    c.frames = FramesFor(c.seconds);
  } else if (cmd == "tap") {
    need(2, 2, "tap TARGET");
    c.op = Op::Tap;
    c.target = ParseTarget(w[1]);
  } else if (cmd == "drag") {
    need(3, 3, "drag ITEM TARGET");
    c.op = Op::Drag;
    if (!ParseInt(w[1], c.item)) throw ParseError{"not an item id: \"" + w[1] + "\""};
    c.target = ParseTarget(w[2]);
  } else if (cmd == "tap-point" || cmd == "press-point" || cmd == "move-point" || cmd == "release-point") {
    need(3, 3, (cmd + " X Y").c_str());
    c.op = cmd == "tap-point" ? Op::TapPoint : cmd == "press-point" ? Op::PressPoint
         : cmd == "move-point" ? Op::MovePoint : Op::ReleasePoint;
    double v[2];
    for (int i = 0; i < 2; ++i)
      if (!ParseNumber(w[i + 1], v[i])) throw ParseError{"not a number: \"" + w[i + 1] + "\""};
    c.from = {float(v[0]), float(v[1])};
  } else if (cmd == "drag-point") {
    need(5, 5, "drag-point X Y X2 Y2");
    c.op = Op::DragPoint;
    double v[4];
    for (int i = 0; i < 4; ++i)
      if (!ParseNumber(w[i + 1], v[i])) throw ParseError{"not a number: \"" + w[i + 1] + "\""};
    c.from = {float(v[0]), float(v[1])};
    c.to = {float(v[2]), float(v[3])};
  } else if (cmd == "expect") {
    if (w.size() < 2) throw ParseError{"usage: expect WHAT ..."};
    const std::string& what = w[1];
    if (what == "active" || what == "inactive") {
      need(3, 3, "expect active|inactive TARGET");
      c.op = Op::ExpectActive;
      c.flag = what == "active";
      c.target = ParseTarget(w[2]);
    } else if (what == "scene") {
      need(4, 4, "expect scene NAME loaded|unloaded");
      c.op = Op::ExpectScene;
      c.key = w[2];
      if (!ParseBool(w[3], "loaded", "unloaded", c.flag))
        throw ParseError{"expected loaded or unloaded, got \"" + w[3] + "\""};
    } else if (what == "save") {
      if (w.size() < 4) throw ParseError{"usage: expect save KEY VALUE"};
      c.op = Op::ExpectSave;
      c.key = w[2];
      // The value is the rest of the line, so it may contain spaces; that is why the word count
      // has a lower bound here but no upper one.
      c.text = l.Rest(3);
    } else if (what == "items") {
      need(3, 3, "expect items ID,ID,...|none");
      c.op = Op::ExpectItems;
      c.text = w[2];
      if (c.text != "none") {
        std::stringstream ss(c.text);
        std::string part;
        int id;
        while (std::getline(ss, part, ','))
          if (!ParseInt(part, id)) throw ParseError{"not a list of item ids: \"" + c.text + "\""};
        if (c.text.back() == ',') throw ParseError{"not a list of item ids: \"" + c.text + "\""};
      }
    } else if (what == "blocker") {
      need(3, 3, "expect blocker on|off");
      c.op = Op::ExpectBlocker;
      if (!ParseBool(w[2], "on", "off", c.flag)) throw ParseError{"expected on or off, got \"" + w[2] + "\""};
    } else if (what == "state") {
      if (w.size() < 4) throw ParseError{"usage: expect state TARGET STATE"};
      c.op = Op::ExpectState;
      c.target = ParseTarget(w[2]);
      c.text = l.Rest(3);
    } else if (what == "log") {
      if (w.size() < 3) throw ParseError{"usage: expect log TEXT"};
      c.op = Op::ExpectLog;
      c.text = l.Rest(2);
    } else if (what == "field") {
      if (w.size() < 5) throw ParseError{"usage: expect field TARGET Type.FIELD VALUE"};
      c.op = Op::ExpectField;
      c.target = ParseTarget(w[2]);
      // Split at the first dot; a second dot ends up in the field part, where IsIdentifier refuses
      // it.
      size_t dot = w[3].find('.');
      if (dot == std::string::npos || !IsIdentifier(w[3].substr(0, dot)) || !IsIdentifier(w[3].substr(dot + 1)))
        throw ParseError{"expected Type.FIELD, got \"" + w[3] + "\""};
      c.type = w[3].substr(0, dot);
      c.key = w[3].substr(dot + 1);
      c.text = l.Rest(4);
    } else {
      throw ParseError{"unknown expectation \"" + what + "\""};
    }
  } else if (cmd == "app") {
    // Handled apart because quit takes no true or false.
    if (w.size() >= 2 && w[1] == "quit") {
      need(2, 2, "app quit");
      c.op = Op::AppQuit;
    } else {
      if (w.size() < 2) throw ParseError{"usage: app pause|focus true|false, or app quit"};
      if (w[1] == "pause") c.op = Op::AppPause;
      else if (w[1] == "focus") c.op = Op::AppFocus;
      else throw ParseError{"unknown notification \"" + w[1] + "\" (pause, focus or quit)"};
      need(3, 3, "app pause|focus true|false");
      if (!ParseBool(w[2], "true", "false", c.flag)) throw ParseError{"expected true or false, got \"" + w[2] + "\""};
    }
  } else if (cmd == "network") {
    need(2, 2, "network on|off");
    c.op = Op::Network;
    if (!ParseBool(w[1], "on", "off", c.flag)) throw ParseError{"expected on or off, got \"" + w[1] + "\""};
  } else if (cmd == "save") {
    if (w.size() < 4) throw ParseError{"usage: save KEY int|bool|string VALUE"};
    c.op = Op::Save;
    c.key = w[1];
    c.type = w[2];
    c.text = l.Rest(3);
    // The value is checked here by type instead of by need, because a string may spread over
    // several words while an int or a bool must be exactly one.
    if (c.type == "int") {
      if (w.size() != 4 || !ParseInt(c.text, c.item)) throw ParseError{"not an int: \"" + c.text + "\""};
    } else if (c.type == "bool") {
      if (w.size() != 4 || !ParseBool(c.text, "true", "false", c.flag))
        throw ParseError{"expected true or false, got \"" + c.text + "\""};
    } else if (c.type != "string") {
      throw ParseError{"unknown save type \"" + c.type + "\" (int, bool or string)"};
    }
  } else if (cmd == "screenshot") {
    if (w.size() < 2) throw ParseError{"usage: screenshot FILE.png"};
    c.op = Op::Screenshot;
    c.text = l.Rest(1);
    // At least five characters, so that something stands before ".png"; the length test also has
    // to come first to keep size() - 4 from wrapping around.
    if (c.text.size() < 5 || c.text.compare(c.text.size() - 4, 4, ".png") != 0)
      throw ParseError{"a screenshot is a .png file: \"" + c.text + "\""};
  } else if (cmd == "hover") {
    need(2, 2, "hover TARGET");
    c.op = Op::Hover;
    c.target = ParseTarget(w[1]);
  } else if (cmd == "key" || cmd == "key-down" || cmd == "key-up") {
    need(2, 2, "key|key-down|key-up Left|Right|Escape|Enter|Space");
    c.op = cmd == "key" ? Op::Key : cmd == "key-down" ? Op::KeyDown : Op::KeyUp;
    auto key = Keyboard::FromName(w[1]);
    if (!key) throw ParseError{"unknown key \"" + w[1] + "\" (Left, Right, Escape, Enter or Space)"};
    // Stored as a plain number; Execute casts it back to kz::Key.
    c.item = int(*key);
  } else if (cmd == "mark") {
    // Takes any number of words, none included.
    c.op = Op::Mark;
    c.text = l.Rest(1);
  } else {
    throw ParseError{"unknown command \"" + cmd + "\""};
  }
  return c;
}

// ---- values as text -------------------------------------------------------------------------

std::string JsonText(const json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
  if (j.is_number_integer()) return std::to_string(j.get<long long>());
  if (j.is_number_unsigned()) return std::to_string(j.get<unsigned long long>());
  if (j.is_number_float()) return TraceRecorder::Number(j.get<double>());
  if (j.is_null()) return "null";
  if (j.is_array()) {
    std::string out;
    for (size_t i = 0; i < j.size(); ++i) out += (i ? "," : "") + JsonText(j[i]);
    return out;
  }
  return j.dump();
}

// The form in which a script writes ARG in "&Op(ARG)". An object stands for its path, and an
// argument of none of these kinds gives empty text.
std::string ArgText(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&a)) return TraceRecorder::Number(*f);
  if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* g = std::get_if<GameObject*>(&a)) return *g ? (*g)->Path() : "null";
  return "";
}

// Equal as written, or as numbers ("1" and "1.0"), element by element for lists.
bool SameValue(const std::string& want, const std::string& got) {
  // Also the one way for two empty texts to match, since the list comparison below refuses an
  // empty list.
  if (want == got) return true;
  auto split = [](const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, ',')) {
      // Spaces around an element do not count, so "1, 2" matches "1,2".
      size_t b = part.find_first_not_of(' '), e = part.find_last_not_of(' ');
      out.push_back(b == std::string::npos ? "" : part.substr(b, e - b + 1));
    }
    return out;
  };
  auto a = split(want), b = split(got);
  if (a.size() != b.size() || a.empty()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    double x, y;
    if (!ParseNumber(a[i], x) || !ParseNumber(b[i], y)) return false;
    // The tolerance is 0.00001 for numbers up to 1 in size and grows in proportion beyond: 2000
    // and 2000.01 may differ by about 0.02 and match, while 0 and 0.00002 do not.
    if (std::fabs(x - y) > 1e-5 * std::max(1.0, std::max(std::fabs(x), std::fabs(y)))) return false;
  }
  return true;
}

// ---- resolving targets ----------------------------------------------------------------------

struct Found {
  // Null means failure, and error then says why. The pointer is meant for use at once, not for
  // keeping across frames in which the object may be destroyed.
  GameObject* object = nullptr;
  std::string error;
  bool notFound = false;  // nothing matched (as opposed to ambiguous or malformed)
};

Found Fail(std::string message, bool notFound = false) { return {nullptr, std::move(message), notFound}; }

// Names five objects at most, which keeps an ambiguity message readable.
std::string ListPaths(const std::vector<GameObject*>& objs) {
  std::string out;
  for (size_t i = 0; i < objs.size() && i < 5; ++i) out += (i ? ", " : "") + objs[i]->Path();
  if (objs.size() > 5) out += ", ...";
  return out;
}

// Objects already marked for destruction are left out, so child indices such as #0 and #-1 count
// the live children.
std::vector<GameObject*> LiveChildren(GameObject* g) {
  std::vector<GameObject*> out;
  for (auto& c : g->children())
    if (!c->destroyPending()) out.push_back(c.get());
  return out;
}

std::vector<GameObject*> AllObjects() {
  std::vector<GameObject*> out;
  ForEachObject(
      [&](GameObject* g) {
        out.push_back(g);
        return true;
      },
      true);
  return out;
}

// Exactly one; or, when several, exactly one of them active.
Found PickOne(const std::vector<GameObject*>& objs, const std::string& what) {
  // Flagged as not found, which lets until ... inactive take it as gone. Ambiguity below is not
  // flagged, because then something is still there.
  if (objs.empty()) return Fail("no " + what, true);
  if (objs.size() == 1) return {objs[0], ""};
  std::vector<GameObject*> active;
  for (auto* g : objs)
    if (g->activeInHierarchy()) active.push_back(g);
  // With three matches of which one is active, that one is meant. With two active, or none, the
  // target stays ambiguous.
  if (active.size() == 1) return {active[0], ""};
  return Fail(std::to_string(objs.size()) + " " + what + " (ambiguous): " + ListPaths(objs));
}

// Walks down from g, beginning with step number from: 1 when the caller has already used the first
// step to find a scene's root, otherwise 0. With no steps left it returns g itself.
Found ApplySteps(GameObject* g, const std::vector<Step>& steps, size_t from) {
  for (size_t i = from; i < steps.size(); ++i) {
    auto kids = LiveChildren(g);
    const Step& s = steps[i];
    if (s.byIndex) {
      int n = int(kids.size());
      // With 4 children, #-1 gives 3 and #-4 gives 0; #-5 gives -1 and is refused just like #4.
      int idx = s.index < 0 ? n + s.index : s.index;
      if (idx < 0 || idx >= n)
        return Fail(g->Path() + " has " + std::to_string(n) + " children, no #" + std::to_string(s.index), true);
      g = kids[idx];
    } else {
      std::vector<GameObject*> named;
      for (auto* k : kids)
        if (k->name() == s.name) named.push_back(k);
      if (named.empty()) {
        std::string names;
        for (size_t j = 0; j < kids.size() && j < 8; ++j) names += (j ? ", " : "") + kids[j]->name();
        return Fail(g->Path() + " has no child \"" + s.name + "\"" + (kids.empty() ? "" : " (children: " + names + ")"),
                    true);
      }
      // Being active does not decide between children of the same name here, unlike in PickOne;
      // the script has to say which one with an index.
      if (named.size() > 1)
        return Fail(g->Path() + " has " + std::to_string(named.size()) + " children named \"" + s.name + "\"");
      g = named[0];
    }
  }
  return {g, ""};
}

// Components of `type` (or derived) on live objects, in hierarchy order.
std::vector<Component*> LiveComponents(const TypeInfo* type) {
  std::vector<Component*> out;
  for (GameObject* g : AllObjects())
    for (auto& c : g->components())
      if (!c->destroyPending() && c->type() && c->type()->IsA(type)) out.push_back(c.get());
  return out;
}

// Turns a path back into an object. Paths need not be unique, so PickOne settles several hits.
Found ObjectAtPath(const std::string& path) {
  std::vector<GameObject*> hits;
  for (GameObject* g : AllObjects())
    if (g->Path() == path) hits.push_back(g);
  return PickOne(hits, "object at \"" + path + "\"");
}

// Finds the base object according to the kind of target, then lets ApplySteps walk down from it.
// The notFound flag marks the cases where nothing matched; a wrong type or field name and an
// ambiguous target leave it unset, so a waiting until does not mistake them for an object that has
// gone.
Found Resolve(const TargetSpec& t) {
  switch (t.kind) {
    case TargetSpec::Kind::Name: {
      const std::string& first = t.segments[0];
      // "Scene/Root/..." when the first part names an open scene.
      if (t.steps.size() >= 1 && !t.steps[0].byIndex) {
        for (Scene* sc : SceneManager::allScenes()) {
          // An open scene's name wins over an object's name. Once a scene matches, the search ends
          // inside it, and a missing root is an error even if some object elsewhere has the name.
          if (sc->name() != first) continue;
          std::vector<GameObject*> roots;
          for (auto& r : sc->roots())
            if (!r->destroyPending() && r->name() == t.steps[0].name) roots.push_back(r.get());
          if (roots.empty()) return Fail("scene " + first + " has no root object \"" + t.steps[0].name + "\"", true);
          if (roots.size() > 1) return Fail("scene " + first + " has " + std::to_string(roots.size()) +
                                            " root objects named \"" + t.steps[0].name + "\"");
          return ApplySteps(roots[0], t.steps, 1);
        }
      }
      std::vector<GameObject*> active, all;
      for (GameObject* g : AllObjects())
        if (g->name() == first) {
          all.push_back(g);
          if (g->activeInHierarchy()) active.push_back(g);
        }
      GameObject* base = nullptr;
      // A single active object wins, even with inactive namesakes. Failing that, a single inactive
      // one is accepted, so a script can check or await an object that is still switched off.
      if (active.size() == 1) base = active[0];
      else if (active.size() > 1)
        return Fail(std::to_string(active.size()) + " active objects named \"" + first + "\" (ambiguous): " +
                    ListPaths(active));
      else if (all.size() == 1) base = all[0];  // not active, but the only one of that name
      else if (all.empty()) return Fail("no object named \"" + first + "\"", true);
      else return Fail("no active object named \"" + first + "\", and " + std::to_string(all.size()) +
                       " inactive ones: " + ListPaths(all));
      return ApplySteps(base, t.steps, 0);
    }
    case TargetSpec::Kind::Type: {
      const TypeInfo* type = Registry::Find(t.type);
      if (!type) return Fail("no registered component type " + t.type);
      auto comps = LiveComponents(type);
      GameObject* base = nullptr;
      Component* comp = nullptr;
      if (t.index) {
        int n = int(comps.size());
        // Counts components in hierarchy order, so two of the type on one object take two numbers.
        int idx = *t.index < 0 ? n + *t.index : *t.index;
        if (idx < 0 || idx >= n)
          return Fail("there are " + std::to_string(n) + " live " + t.type + ", no #" + std::to_string(*t.index), true);
        comp = comps[idx];
      } else {
        std::vector<GameObject*> objs;  // two of the type on one object still name that object
        for (auto* c : comps)
          if (std::find(objs.begin(), objs.end(), c->gameObject()) == objs.end()) objs.push_back(c->gameObject());
        Found one = PickOne(objs, "live " + t.type);
        if (!one.object) return one;
        // The object is settled; its first component of the type is the one whose field is read
        // below.
        for (auto* c : comps)
          if (c->gameObject() == one.object) {
            comp = c;
            break;
          }
      }
      base = comp->gameObject();
      if (!t.field.empty()) {
        // Asked of the component's own type, so a target that names a base type can still reach a
        // field registered by the derived one.
        const FieldInfo* f = comp->type()->FindField(t.field);
        if (!f) return Fail(comp->typeName() + " has no registered field " + t.field);
        // The field is read in its JSON form, where an object reference is a path string;
        // ObjectAtPath then turns that string back into the object.
        json v = f->write(comp);
        std::string name = t.type + "." + t.field;
        if (t.fieldIndex) {
          if (!v.is_array()) return Fail(name + " is not a list");
          int n = int(v.size());
          int idx = *t.fieldIndex < 0 ? n + *t.fieldIndex : *t.fieldIndex;
          if (idx < 0 || idx >= n)
            return Fail(name + " has " + std::to_string(n) + " entries, no [" + std::to_string(*t.fieldIndex) + "]", true);
          v = v[idx];
          name += "[" + std::to_string(*t.fieldIndex) + "]";
        }
        if (v.is_null()) return Fail(name + " is empty (null)", true);
        if (!v.is_string()) return Fail(name + " is not an object reference: " + v.dump());
        Found at = ObjectAtPath(v.get<std::string>());
        // Passes on whether the object was missing or ambiguous, which until needs to know.
        if (!at.object) return Fail(name + " refers to " + v.get<std::string>() + ": " + at.error, at.notFound);
        base = at.object;
      }
      return ApplySteps(base, t.steps, 0);
    }
    case TargetSpec::Kind::Op: {
      const TypeInfo* want = nullptr;
      if (!t.type.empty()) {
        want = Registry::Find(t.type);
        if (!want) return Fail("no registered component type " + t.type);
      }
      // Without a type in the target the name of the operation is enough. With one, calls on
      // derived types match as well.
      auto matches = [&](const PersistentCall& call) {
        if (call.op != t.op) return false;
        if (want) {
          const TypeInfo* ct = Registry::Find(call.type);
          if (!ct || !ct->IsA(want)) return false;
        }
        return !t.arg || ArgText(call.arg) == *t.arg;
      };
      std::vector<GameObject*> hits;
      for (GameObject* g : AllObjects()) {
        // Inactive objects are passed over here, so the same call on a hidden button does not make
        // the target ambiguous.
        if (!g->activeInHierarchy()) continue;
        bool hit = false;
        for (auto* b : g->GetComponents<Button>())
          for (auto& call : b->onClick.persistent) hit = hit || matches(call);
        for (auto* et : g->GetComponents<EventTrigger>())
          for (auto& entry : et->triggers)
            for (auto& call : entry.calls) hit = hit || matches(call);
        // Added once for each object, however many of its buttons, triggers or calls match.
        if (hit) hits.push_back(g);
      }
      std::string what = "active button or event trigger calling " + (t.type.empty() ? "" : t.type + ".") + t.op +
                         (t.arg ? "(" + *t.arg + ")" : "");
      if (hits.empty()) return Fail("no " + what, true);
      if (hits.size() > 1)
        return Fail(std::to_string(hits.size()) + " objects call it (ambiguous): " + ListPaths(hits));
      return ApplySteps(hits[0], t.steps, 0);
    }
  }
  return Fail("bad target");
}

// ---- running --------------------------------------------------------------------------------

struct LineFailure {
  std::string message;
};

// Plays commands one after another. It registers callbacks that hold this in DesktopNative and
// Debug, which are shared by the whole process, and its destructor clears them; a second Runner
// alive at the same time would therefore take over or clear the first one's.
class Runner {
 public:
  Runner(const ScriptOptions& o, std::ostream& out) : options_(o), out_(out) {}

  ~Runner() {
    // The callbacks go before the members they use are destroyed; otherwise a late capture or log
    // message would reach a dead Runner.
    DesktopNative::SetScreenCapturer(nullptr);
    DesktopNative::SetPictureEncoder(nullptr);
    // 0 means that Begin has not added the hook.
    if (logHook_) Debug::RemoveHook(logHook_);
    recorder_.reset();
    Audio::SetBackend(nullptr);
  }

  // Returns 0 when each command passed, 1 when the game could not start or a command failed, and 2
  // when the script could not be read or parsed.
  int Run(const std::string& path) {
    std::ifstream in(path);
    std::error_code dirEc;
    // On some platforms a directory opens as a stream and then yields no lines, which would pass
    // as an empty script.
    if (!in || std::filesystem::is_directory(path, dirEc)) {
      out_ << "cannot read the script " << path << "\n";
      return 2;
    }
    std::vector<Command> commands;
    std::string raw;
    int n = 0;
    bool bad = false;
    ParseState state;
    while (std::getline(in, raw)) {
      ++n;
      try {
        Line l = Tokenize(raw);
        if (l.words.empty()) continue;
        std::optional<Command> c = ParseCommand(l, state);
        if (!c) continue;
        // The number in the file, blank and comment lines included, as an editor shows it.
        c->line = n;
        c->source = l.text;
        commands.push_back(std::move(*c));
      } catch (const ParseError& e) {
        out_ << "line " << n << ": " << e.message << "\n";
        // Reading goes on after a bad line, so one run reports the errors of the whole script.
        // Nothing has been played at this point.
        bad = true;
      }
    }
    if (bad) return 2;

    // Known before play starts, so a missing font or a failing SDL ends the run at once rather
    // than in the middle of the script.
    bool screenshots = std::any_of(commands.begin(), commands.end(), [](auto& c) { return c.op == Op::Screenshot; });
    if (std::string why = Begin(screenshots); !why.empty()) {
      out_ << why << "\n";
      return 1;
    }
    for (const Command& c : commands) {
      ScriptLineResult r = Step(c);
      // The first failure ends the run, because later lines count on the state that this one
      // should have left. The message brings its own line end.
      if (r.status != ScriptLineResult::Status::Held) {
        out_ << r.message;
        return 1;
      }
    }
    out_ << path << ": " << commands.size() << " commands passed, " << TraceRecorder::Stamp() << " s of game time\n";
    return 0;
  }

  // Everything before the first line: a fresh engine, the hooks, the first scene asked for.
  // Returns why it cannot start, or "".
  std::string Begin(bool screenshots) {
    Engine::Reset();
    Application::ResetQuitRequest();
    SaveStore::Reload();
    Audio::SetBackend(std::make_shared<NullAudioBackend>());
    // Added before the first scene is asked for, so messages logged while it loads can be found by
    // expect log.
    logHook_ = Debug::AddHook([this](LogLevel level, const std::string& m) {
      std::lock_guard lock(logMutex_);
      log_.push_back(m);
      // rfind with position 0 tests just the beginning of the message. Such an error goes into
      // both lists: log_ for expect log, and missingStates_ for Step, which fails the line.
      if (level == LogLevel::Error && m.rfind(Animator::kMissingStateError, 0) == 0) missingStates_.push_back(m);
    });
    // A stream given by the caller takes precedence over a file name; with neither, no trace is
    // recorded.
    if (options_.traceStream) recorder_ = std::make_unique<TraceRecorder>(*options_.traceStream);
    else if (!options_.trace.empty()) recorder_ = std::make_unique<TraceRecorder>(options_.trace);
    if (recorder_ && !recorder_->ok()) return recorder_->error();
    if (screenshots) {
      std::string why;
      offscreen_ = headless::OffscreenRenderer::Create(options_.fontPath, &why);
      if (!offscreen_) return "cannot draw screenshots: " + why;
    }
    // The share sheet's picture: a capture of the simulated screen, or a picture resource.
    DesktopNative::SetScreenCapturer([this](const std::string& jpegPath) {
      // Made at the first capture if there is none yet, so a script that captures nothing does not
      // start SDL for it. When it cannot be made, the capture reports failure and the game goes
      // on.
      if (!offscreen_) {
        std::string why;
        offscreen_ = headless::OffscreenRenderer::Create(options_.fontPath, &why);
        if (!offscreen_) return false;
      }
      headless::Frame f = offscreen_->RenderScreen();
      return pictures::SaveRgbaJpeg(f.rgba.data(), f.width, f.height, jpegPath);
    });
    DesktopNative::SetPictureEncoder(pictures::EncodeFileToJpeg);
    std::string first = Application::assetsPath() + "/Scenes/" + options_.firstScene + ".json";
    // Logged, not returned as a reason to stop, so the script still runs and can check for the
    // message.
    if (!std::filesystem::exists(first))
      Debug::LogError("The first scene \"" + options_.firstScene + "\" is missing (" + first + ")");
    SceneManager::LoadSceneAsync(options_.firstScene);
    return "";
  }

  // One command; its failure as the runner prints it ("line N: ...\n").
  ScriptLineResult Step(const Command& c) {
    using Status = ScriptLineResult::Status;
    std::string at = "line " + std::to_string(c.line) + ": ";
    try {
      // A failed check throws LineFailure, which is not a std::exception; that keeps it apart from
      // an exception out of the game's own code, which becomes Threw.
      Execute(c);
    } catch (const LineFailure& f) {
      return {Status::Failed, at + f.message + "\n"};
    } catch (const std::exception& e) {
      return {Status::Threw, at + "the game failed: " + e.what() + "\n"};
    }
    // The code played an animator state that its animation lacks: nothing moved where something
    // should have, so the run fails at the line during which it happened.
    std::lock_guard lock(logMutex_);
    if (!missingStates_.empty()) {
      std::string m;
      for (auto& s : missingStates_) m += at + s + "\n";
      // Emptied once reported, so the next line is not blamed for the same errors.
      missingStates_.clear();
      return {Status::MissingState, m};
    }
    return {Status::Held, ""};
  }

  // A line given from code, numbered `n`; `state` carries `base` from line to line.
  ScriptLineResult StepText(const std::string& text, int n, ParseState& state) {
    // Parses and plays one line. A blank line, a comment or base plays nothing and gives a default
    // result, and a line that does not parse becomes BadLine without touching the game.
    std::optional<Command> c;
    try {
      Line l = Tokenize(text);
      if (l.words.empty()) return {};
      c = ParseCommand(l, state);
      if (!c) return {};
      c->line = n;
      c->source = l.text;
    } catch (const ParseError& e) {
      return {ScriptLineResult::Status::BadLine, "line " + std::to_string(n) + ": " + e.message + "\n"};
    }
    return Step(*c);
  }

 private:
  // Being noreturn, it lets the callers use a pointer or an optional right after the check without
  // an else.
  [[noreturn]] static void Failed(const std::string& m) { throw LineFailure{m}; }

  // One step of fixed length, whatever the speed of the machine, so waits in a script cover the
  // same game time on each run.
  static void Frame() { Engine::Tick(Engine::kFixedDelta); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // Looks the target up afresh for each command, since an object may be destroyed or replaced
  // between frames.
  static GameObject* Need(const TargetSpec& t) {
    Found f = Resolve(t);
    if (!f.object) Failed("target " + t.text + ": " + f.error);
    return f.object;
  }

  std::vector<std::pair<int, GameObject*>> Inventory() {
    auto inv = ScriptHooks::Inventory();
    if (!inv) Failed("the game has not told the runner about an inventory bar (ScriptHooks::SetInventoryProvider)");
    return *inv;
  }

  // Written exactly as in expect items, "none" for an empty bar included, so the two can be
  // compared as text.
  static std::string Ids(const std::vector<std::pair<int, GameObject*>>& inv) {
    if (inv.empty()) return "none";
    std::string s;
    for (size_t i = 0; i < inv.size(); ++i) s += (i ? "," : "") + std::to_string(inv[i].first);
    return s;
  }

  // What the save facility holds under `key`, as text, with its type; nullopt when absent.
  static std::optional<std::pair<std::string, std::string>> SavedValue(const std::string& key) {
    if (!SaveStore::Exists(key)) return std::nullopt;
    // The store says the type, so it is asked only for the right one (a wrong guess would
    // write an error into the game's log).
    const std::string type = SaveStore::TypeOf(key).value_or("");
    // An entry whose type is neither bool nor string is read as an int.
    if (type == "bool") {
      if (auto b = SaveStore::LoadBool(key)) return std::make_pair(std::string(*b ? "true" : "false"), type);
    } else if (type == "string") {
      if (auto s = SaveStore::LoadString(key)) return std::make_pair(*s, type);
    } else {
      if (auto i = SaveStore::LoadInt(key)) return std::make_pair(std::to_string(*i), std::string("int"));
    }
    // The key exists but its value did not load as its type; the text makes that visible in the
    // failure message instead of calling the key absent.
    return std::make_pair(std::string("(unreadable)"), type);
  }

  // The first scene loads in the first frame. Lines before it that only prepare (save, network,
  // mark) run before play; the first line that looks at or touches the game runs that frame
  // first, unless a wait, frames or until has already run frames.
  void EnsureStarted(const Command& c) {
    // wait 0 and frames 0 run no frame and leave the count at 0, so the next line that touches the
    // game still gets its first frame.
    if (Time::frameCount() > 0) return;
    if (c.op == Op::Save || c.op == Op::Network || c.op == Op::Mark || c.op == Op::Wait || c.op == Op::Frames ||
        c.op == Op::Until)
      return;
    Frame();
  }

  void Execute(const Command& c) {
    EnsureStarted(c);
    switch (c.op) {
      case Op::Wait:
      case Op::Frames: Frames(c.frames); return;
      case Op::Until: {
        bool seen = false;
        // Looks before each frame and once more after the last: with 0.5 s there are up to 30
        // frames and 31 looks. A condition that already holds costs no frame.
        for (int n = 0;; ++n) {
          Found f = Resolve(c.target);
          if (f.object && f.object->activeInHierarchy() == c.flag) return;
          // Remembered because a name that was never there is more likely misspelt than gone:
          // until X inactive then runs to its limit and fails with the lookup error.
          if (f.object) seen = true;
          // Waiting for something to go: gone counts, once it has been there.
          if (!f.object && !c.flag && seen && f.notFound) return;
          if (n >= c.frames) {
            // The state at the last look, or the reason why the target could not be resolved.
            std::string now = f.object ? (f.object->activeInHierarchy() ? "active" : "inactive") : f.error;
            Failed("waited " + TraceRecorder::Number(c.seconds) + " s for " + c.target.text + " to be " +
                   (c.flag ? "active" : "inactive") + "; it is " + now);
          }
          Frame();
        }
      }
      case Op::Tap: {
        GameObject* g = Need(c.target);
        if (!g->activeInHierarchy()) Failed("cannot tap " + g->Path() + ": it is not active");
        Finger::Tap(g);
        return;
      }
      case Op::Drag: {
        // Fetched at the moment of the drag, as the bar changes during play. An entry without an
        // object is passed over even if its id matches, and the failure then lists the ids in the
        // bar.
        auto inv = Inventory();
        GameObject* item = nullptr;
        for (auto& [id, g] : inv)
          if (id == c.item && g) {
            item = g;
            break;
          }
        if (!item) Failed("item " + std::to_string(c.item) + " is not in the inventory bar (bar: " + Ids(inv) + ")");
        GameObject* to = Need(c.target);
        Finger::Drag(item, to);
        return;
      }
      case Op::TapPoint:
        // Points in a script are in layout units. They are converted to the canvas and then to the
        // screen, as in the other point commands, so a script does not depend on the size of the
        // screen.
        Finger::Tap(CanvasToScreen(LayoutToCanvas(c.from)));
        return;
      case Op::PressPoint:
        Finger::Press(CanvasToScreen(LayoutToCanvas(c.from)));
        return;
      case Op::MovePoint: {
        Vector2 to = CanvasToScreen(LayoutToCanvas(c.from));
        Finger::MoveTo(to, to, 1);
        return;
      }
      case Op::ReleasePoint:
        Finger::Release(CanvasToScreen(LayoutToCanvas(c.from)));
        return;
      case Op::DragPoint:
        Finger::Drag(CanvasToScreen(LayoutToCanvas(c.from)), CanvasToScreen(LayoutToCanvas(c.to)));
        return;
      case Op::ExpectActive: {
        // The object has to exist, even for expect inactive; an absent one fails the line, unlike
        // until, which accepts an object that has gone.
        GameObject* g = Need(c.target);
        if (g->activeInHierarchy() != c.flag)
          Failed("expected " + g->Path() + " " + (c.flag ? "active" : "inactive") + ", found it " +
                 (c.flag ? "inactive" : "active") + (g->activeSelf() ? "" : " (its own flag is off)"));
        return;
      }
      case Op::ExpectScene: {
        bool loaded = SceneManager::IsLoaded(c.key);
        if (loaded != c.flag) {
          std::string open;
          for (Scene* s : SceneManager::loadedScenes()) open += (open.empty() ? "" : ", ") + s->name();
          Failed("expected scene " + c.key + " " + (c.flag ? "loaded" : "unloaded") + ", found it " +
                 (loaded ? "loaded" : "unloaded") + " (loaded: " + (open.empty() ? "none" : open) + ")");
        }
        return;
      }
      case Op::ExpectSave: {
        auto v = SavedValue(c.key);
        // The word absent is reserved here: it asks that the key does not exist and is not
        // compared with a stored value.
        if (c.text == "absent") {
          if (v) Failed("expected no save " + c.key + ", found " + v->first + " (" + v->second + ")");
          return;
        }
        if (!v) Failed("expected save " + c.key + " = " + c.text + ", found it absent");
        // Compared as exact text, without the number tolerance of expect field.
        if (v->first != c.text) Failed("expected save " + c.key + " = " + c.text + ", found " + v->first + " (" + v->second + ")");
        return;
      }
      case Op::ExpectItems: {
        std::string got = Ids(Inventory());
        // Order counts, because both sides are compared as text: "1,2" does not match "2,1".
        if (got != c.text) Failed("expected items " + c.text + ", found " + got);
        return;
      }
      case Op::ExpectBlocker: {
        // Two levels of absence: the outer one means that the game gave no provider, the inner one
        // that the provider finds no blocker at the moment.
        auto b = ScriptHooks::Blocker();
        if (!b) Failed("the game has not told the runner about an input blocker (ScriptHooks::SetBlockerProvider)");
        if (!*b) Failed("expected the blocker " + std::string(c.flag ? "on" : "off") + ", found no input blocker");
        if (**b != c.flag)
          Failed("expected the blocker " + std::string(c.flag ? "on" : "off") + ", found it " + (**b ? "on" : "off"));
        return;
      }
      case Op::ExpectState: {
        GameObject* g = Need(c.target);
        auto* a = g->GetComponent<Animator>();
        if (!a) Failed(g->Path() + " has no animator");
        if (a->currentState() != c.text)
          Failed("expected " + g->Path() + " in state " + c.text + ", found " +
                 (a->currentState().empty() ? std::string("no state") : a->currentState()));
        return;
      }
      case Op::ExpectLog: {
        // Searches what has been logged since Begin, not just since the previous line, so a text
        // that appeared earlier also passes. The lock is released when Failed throws.
        std::lock_guard lock(logMutex_);
        for (auto& l : log_)
          if (l.find(c.text) != std::string::npos) return;
        Failed("no log line contains \"" + c.text + "\" (" + std::to_string(log_.size()) + " lines so far" +
               (log_.empty() ? "" : ", the last: \"" + log_.back() + "\"") + ")");
      }
      case Op::ExpectField: {
        GameObject* g = Need(c.target);
        const TypeInfo* type = Registry::Find(c.type);
        if (!type) Failed("no registered component type " + c.type);
        Component* comp = nullptr;
        // Takes the first live component of the type or of a derived one, and reads the field
        // through that component's own type.
        for (auto& k : g->components())
          if (!k->destroyPending() && k->type() && k->type()->IsA(type)) {
            comp = k.get();
            break;
          }
        if (!comp) Failed(g->Path() + " has no " + c.type);
        const FieldInfo* f = comp->type()->FindField(c.key);
        if (!f) Failed(comp->typeName() + " has no registered field " + c.key);
        // Going through JSON text makes one comparison serve numbers, lists and object references,
        // the last being written as paths.
        std::string got = JsonText(f->write(comp));
        if (!SameValue(c.text, got))
          Failed("expected " + c.type + "." + c.key + " of " + g->Path() + " = " + c.text + ", found " + got);
        return;
      }
      case Op::AppPause:
        // Emitted before the notification, so in the trace it stands ahead of whatever the game
        // does in response.
        Trace::Emit("app", std::string("pause ") + (c.flag ? "true" : "false"));
        Engine::SendApplicationPause(c.flag);
        return;
      case Op::AppFocus:
        Trace::Emit("app", std::string("focus ") + (c.flag ? "true" : "false"));
        Engine::SendApplicationFocus(c.flag);
        return;
      case Op::AppQuit:
        Trace::Emit("app", "quit");
        Engine::SendApplicationQuit();
        return;
      case Op::Network:
        Application::SetInternetReachability(c.flag ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : NetworkReachability::NotReachable);
        return;
      case Op::Save:
        // ParseCommand has put the value into the field that fits the type. The overload chosen
        // here decides the type stored, which SavedValue later asks for.
        if (c.type == "int") SaveStore::Save(c.key, c.item);
        else if (c.type == "bool") SaveStore::Save(c.key, c.flag);
        else SaveStore::Save(c.key, c.text);
        return;
      case Op::Screenshot: {
        headless::Frame f = offscreen_->RenderViewport(int(Layout::width()), int(Layout::height()));
        std::string why;
        if (!f.SavePNG(c.text, &why)) Failed("screenshot: " + why);
        Debug::Log("Screenshot saved to " + c.text);
        return;
      }
      case Op::Mark: Trace::Emit("mark", c.text); return;
      case Op::Key:
        // The frame that follows gives the game a chance to react before the next line looks at
        // it; key-down, key-up and hover do the same.
        Keyboard::Press(kz::Key(c.item));
        Frame();
        return;
      case Op::KeyDown:
        Keyboard::KeyDown(kz::Key(c.item));
        Frame();
        return;
      case Op::KeyUp:
        Keyboard::KeyUp(kz::Key(c.item));
        Frame();
        return;
      case Op::Hover: {
        GameObject* g = Need(c.target);
        EventSystem::PointerMove(Finger::CentreOnScreen(g));
        Frame();
        return;
      }
    }
  }

  // A reference, so the options have to outlive the Runner.
  const ScriptOptions& options_;
  std::ostream& out_;
  // Null when no trace was asked for.
  std::unique_ptr<TraceRecorder> recorder_;
  std::unique_ptr<headless::OffscreenRenderer> offscreen_;
  int logHook_ = 0;
  // Guards log_ and missingStates_, which the log hook fills and Step and expect log read.
  std::mutex logMutex_;
  std::vector<std::string> missingStates_;  // missing-state errors not yet reported
  std::vector<std::string> log_;
};

}  // namespace

// The Runner lives for this one call, and its destructor takes the hooks out again before the
// result reaches the caller.
int RunScript(const std::string& path, const ScriptOptions& options) {
  std::ostream& out = options.messages ? *options.messages : std::cerr;
  Runner r(options, out);
  return r.Run(path);
}

// Keeps what RunScript holds in local variables during one call, so that a base set by one line
// still applies to the next.
struct ScriptSession::Impl {
  // A copy, declared ahead of runner: members are built in order, and runner keeps a reference to
  // this one rather than to the caller's object.
  ScriptOptions options;
  Runner runner;
  ParseState state;
  int lines = 0;
  explicit Impl(const ScriptOptions& o) : options(o), runner(options, o.messages ? *o.messages : std::cerr) {}
};

ScriptSession::ScriptSession(const ScriptOptions& options) : impl_(std::make_unique<Impl>(options)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
ScriptSession::~ScriptSession() = default;

std::string ScriptSession::Begin() { return impl_->runner.Begin(false); }

ScriptLineResult ScriptSession::Run(const std::string& line) {
  // The number goes up for each line given, blank ones included, so it matches the count of calls.
  return impl_->runner.StepText(line, ++impl_->lines, impl_->state);
}

}  // namespace kz
