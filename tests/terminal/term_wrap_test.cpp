#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "terminal/term_model.h"
#include "tests/terminal/term_fixture.h"

namespace tessel {
namespace {

// One logical line as runs of text in one attribute.
using Segments = std::vector<std::pair<std::string, Attr>>;

// Mixed lines: words of every length, a word longer than any wrap width,
// runs of blanks that land on a break, colours (the bold face is wider with
// proportional metrics) changing inside words and at their edges.
const std::vector<Segments> kFixture = {
    {{"You are standing in a small clearing. Paths lead north, south and west "
      "into the dark forest, and a narrow trail climbs the hill.",
      7}},
    {{"Exits: ", 7},
     {"north", 0x0C},
     {", ", 7},
     {"south", 0x84},
     {" and ", 7},
     {"we", 0x1E},
     {"st", 0x84}},
    {{"Supercalifragilisticexpialidociousnessandthensomemoreletters-without-a-space", 7}},
    {{"ab", 7}, {"                                                      ", 0x0C}, {"cd ef", 7}},
    {},
    {{"a", 7}},
    {{"The ", 7},
     {"guard", 0x84},
     {" says: \"Halt! Who goes there? State your business with the lord "
      "of the keep, or turn around.\"   ",
      7}},
    {{"   leading blanks and  double  blanks   between   words   of   the   line   here", 7}},
};

// The program's colour escape sets any attribute below 255 exactly.
std::string AsStream(const std::vector<Segments>& lines) {
  std::string out;
  for (const Segments& line : lines) {
    for (const auto& [text, attr] : line) {
      out += "\x1b]";
      out += static_cast<char>(attr + 1);
      out += text;
    }
    out += '\r';
  }
  return out;
}

struct Layout {
  std::vector<std::string> texts;
  std::vector<std::vector<Attr>> attrs;
  friend bool operator==(const Layout&, const Layout&) = default;
};

Layout LayoutOf(const TermModel& m) {
  Layout l;
  for (int i = 0; i < m.GetLineCount(); ++i) {
    l.texts.emplace_back(m.Line(i).Text());
    l.attrs.push_back(test::Attrs(m, i));
  }
  return l;
}

std::string Show(const Layout& l) {
  std::string out;
  for (const std::string& t : l.texts) {
    out += "[";
    for (char c : t)
      out += c == '\r' ? std::string("<CR>") : c == '\n' ? "<LF>" : std::string(1, c);
    out += "]\n";
  }
  return out;
}

struct WrapSetup {
  int wordWrap;  // -1: the window's width of 40 columns
  int indent;
  int margin;
  bool proportional;
};

std::string Name(const WrapSetup& s) {
  return "wrap " + std::to_string(s.wordWrap) + " indent " + std::to_string(s.indent) + " margin " +
         std::to_string(s.margin) + (s.proportional ? " prop" : " fixed");
}

std::vector<WrapSetup> WrapSetups() {
  std::vector<WrapSetup> out;
  for (int wrap : {-1, 20, 33, 0}) {
    for (int indent : {0, 3}) {
      for (int margin : {0, 5}) {
        for (bool prop : {false, true}) out.push_back({wrap, indent, margin, prop});
      }
    }
  }
  return out;
}

// A read-only output terminal in a window 40 average characters wide; it
// starts unwrapped when `wrapped` is false.
std::unique_ptr<TermModel> Make(const WrapSetup& s, bool wrapped) {
  auto m = std::make_unique<TermModel>();
  m->SetInsMode(false);
  m->SetDefColor(7);
  m->SetTextAttr(7);
  m->SetMaxSize(1000);
  m->SetWrapIndent(s.indent);
  m->SetMargin(s.margin);
  std::unique_ptr<TermMetrics> metrics;
  if (s.proportional) {
    metrics = std::make_unique<PropMetrics>();
  } else {
    metrics = std::make_unique<FixedMetrics>(8, 16);
  }
  m->UpdateFontMetrics(*metrics);
  m->SetWordWrap(wrapped ? s.wordWrap : 0);
  m->ResizeTerm(40 * m->CharWidth() + s.margin, 30 * 16);
  return m;
}

// The pixel width a line may take: the wrap column's worth of average
// characters, or the window less a margin on either side, less the indent
// of a continuation line.
int Avail(const TermModel& m, const WrapSetup& s, bool continuation) {
  int limit = s.wordWrap > 0    ? s.wordWrap * m.CharWidth()
              : s.wordWrap == 0 ? 32000 * m.CharWidth()
                                : m.ClientWidth() - 2 * s.margin;
  return limit - (continuation ? s.indent * m.CharWidth() : 0);
}

// The logical lines of the buffer with their wrap breaks taken out.
std::vector<LineBuffer> Joined(const TermModel& m) {
  std::vector<LineBuffer> out;
  LineBuffer joined;
  for (int i = 0; i < m.GetLineCount(); ++i) {
    LineBuffer b;
    m.LoadLine(i, b);
    char end = m.Line(i).LineEnd();
    if (end == kLineEndLF) b.Erase(b.Length() - 1, 1);
    joined.Insert(joined.Length(), b.text, b.attrs.data());
    if (end == kLineEndLF) continue;
    if (end == kLineEndCR) out.push_back(joined);  // else the empty line under the cursor
    joined.Clear();
  }
  return out;
}

std::vector<LineBuffer> Expected(const std::vector<Segments>& lines) {
  std::vector<LineBuffer> out;
  for (const Segments& line : lines) {
    LineBuffer want;
    for (const auto& [text, attr] : line) {
      for (char c : text) want.Append(c, attr);
    }
    want.Append('\r', 7);
    out.push_back(want);
  }
  return out;
}

// A break never leaves an empty piece; only an empty logical line is one.
void ExpectNoEmptyPieces(const TermModel& m) {
  for (int i = 0; i + 1 < m.GetLineCount(); ++i) {
    bool continuation = i > 0 && m.Line(i - 1).LineEnd() == kLineEndLF;
    const TermLine& t = m.Line(i);
    EXPECT_TRUE(t.TextLength() > 0 || (!continuation && t.LineEnd() == kLineEndCR))
        << "empty piece at line " << i;
  }
}

void ExpectWellWrapped(TermModel& m, const WrapSetup& s) {
  for (int i = 0; i < m.GetLineCount(); ++i) {
    LineBuffer b;
    m.LoadLine(i, b);
    bool continuation = i > 0 && m.Line(i - 1).LineEnd() == kLineEndLF;
    int width = m.TextPixelWidth(b.text, b.attrs.data());
    EXPECT_TRUE(width <= Avail(m, s, continuation) || m.Line(i).TextLength() == 1)
        << "line " << i << " is too wide: " << Show(LayoutOf(m));
  }
  ExpectNoEmptyPieces(m);
  std::vector<LineBuffer> joined = Joined(m), want = Expected(kFixture);
  ASSERT_EQ(joined.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(joined[i].text, want[i].text);
    EXPECT_EQ(joined[i].attrs, want[i].attrs) << "logical line " << i;
  }
}

TEST(WrapLines, PropertiesHoldForEveryWidthIndentMarginAndMetrics) {
  for (const WrapSetup& s : WrapSetups()) {
    SCOPED_TRACE(Name(s));
    std::string stream = AsStream(kFixture);

    // Written unwrapped, then wrapped.
    auto later = Make(s, false);
    later->Write(stream);
    Layout unwrapped = LayoutOf(*later);
    later->SetWordWrap(s.wordWrap);
    Layout wrapped = LayoutOf(*later);
    ExpectWellWrapped(*later, s);

    // Streamed with the wrap already set: the layout does not depend on how
    // the text came.
    auto streamed = Make(s, true);
    streamed->Write(stream);
    EXPECT_EQ(LayoutOf(*streamed), wrapped) << "streamed:\n"
                                            << Show(LayoutOf(*streamed)) << "wrapped afterwards:\n"
                                            << Show(wrapped);

    // Byte by byte too.
    auto bytewise = Make(s, true);
    for (char c : stream) bytewise->Write(std::string_view(&c, 1));
    EXPECT_EQ(LayoutOf(*bytewise), wrapped) << Show(LayoutOf(*bytewise));

    // Re-wrapping at the same width changes nothing, from any line.
    for (int i = 0; i < later->GetLineCount(); ++i) {
      later->WrapLines(s.wordWrap, i);
      ASSERT_EQ(LayoutOf(*later), wrapped) << "re-wrapped from line " << i;
    }

    // Turning wrapping off and on again gives the same layouts back.
    later->SetWordWrap(0);
    EXPECT_EQ(LayoutOf(*later), unwrapped) << Show(LayoutOf(*later));
    later->SetWordWrap(s.wordWrap);
    EXPECT_EQ(LayoutOf(*later), wrapped);
    if (s.wordWrap == -1) {
      later->SetWordWrap(20);
      later->SetWordWrap(-1);
      EXPECT_EQ(LayoutOf(*later), wrapped) << Show(LayoutOf(*later)) << "instead of\n"
                                           << Show(wrapped);
    }
  }
}

// Output that runs past the wrap limit at the end of the newest line of a
// full buffer is broken where wrapping it afresh would break it: a buffer
// that keeps only a few lines ends with the same lines, colours, cached
// widths and cursor as one that keeps them all, and hands the same lines to
// the new-line handler, whether the text comes in one write or line by line.
TEST(WrapLines, AFullBufferEndsLikeALargeOne) {
  std::string stream;
  for (int i = 0; i < 3; ++i) stream += AsStream(kFixture);
  for (const WrapSetup& s : WrapSetups()) {
    for (bool lineByLine : {false, true}) {
      SCOPED_TRACE(Name(s) + (lineByLine ? " line by line" : " one write"));
      auto large = Make(s, true);
      auto small = Make(s, true);
      small->SetMaxSize(16);  // room for the longest logical line
      std::vector<std::string> largeLines, smallLines;
      large->OnNewLine = [&](std::string_view text, bool) { largeLines.emplace_back(text); };
      small->OnNewLine = [&](std::string_view text, bool) { smallLines.emplace_back(text); };
      for (auto* m : {large.get(), small.get()}) {
        if (!lineByLine) {
          m->WriteBuf(stream);
          continue;
        }
        for (std::size_t at = 0; at < stream.size();) {
          std::size_t end = stream.find('\r', at) + 1;
          m->WriteBuf(std::string_view(stream).substr(at, end - at));
          at = end;
        }
      }
      EXPECT_EQ(smallLines, largeLines);
      ASSERT_EQ(small->GetLineCount(), 16);
      const int offset = large->GetLineCount() - small->GetLineCount();
      Layout whole = LayoutOf(*large), kept = LayoutOf(*small);
      for (int i = 0; i < small->GetLineCount(); ++i) {
        EXPECT_EQ(kept.texts[i], whole.texts[i + offset]) << "line " << i;
        EXPECT_EQ(kept.attrs[i], whole.attrs[i + offset]) << "line " << i;
        const TermLine& t = small->Line(i);
        int cached = small->History().CachedWidth(i);
        if (cached >= 0) {
          EXPECT_EQ(cached, small->TextPixelWidth(t.Text().substr(0, t.TextLength()), t.Attrs()))
              << "line " << i;
        }
      }
      EXPECT_EQ(small->Cursor().col, large->Cursor().col);
      EXPECT_EQ(small->Cursor().line + offset, large->Cursor().line);
    }
  }
}

TEST(WrapLines, EndsWhenTheWindowIsTooNarrowForAnything) {
  struct Case {
    const char* name;
    int width;  // client width in pixels (8-pixel characters)
    int margin;
    int wordWrap;
    int indent;
    int pieces;  // 1: every piece one character, 0: nothing wrapped, -1: any
  };
  const Case cases[] = {
      {"one-column window", 8, 0, -1, 3, 1},
      {"indent wider than the window", 40 * 8, 0, -1, 50, -1},
      {"width below the margins", 18, 10, -1, 3, 1},
      {"wrap column 1 with an indent", 40 * 8, 0, 1, 3, 1},
      {"wrap column below the margin", 40 * 8, 20, 2, 0, -1},
      // Too narrow for a single column: not a window to wrap for (yet).
      {"no window at all", 4, 5, -1, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TermModel m;
    m.SetInsMode(false);
    m.SetDefColor(7);
    m.SetTextAttr(7);
    m.SetWrapIndent(c.indent);
    m.SetMargin(c.margin);
    m.UpdateFontMetrics(FixedMetrics(8, 16));
    m.SetWordWrap(c.wordWrap);
    m.ResizeTerm(c.width, 30 * 16);
    m.Write(AsStream(kFixture));
    ExpectNoEmptyPieces(m);
    std::vector<LineBuffer> joined = Joined(m), want = Expected(kFixture);
    ASSERT_EQ(joined.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(joined[i].text, want[i].text);
    if (c.pieces == 1) {
      for (int i = 0; i + 1 < m.GetLineCount(); ++i) {
        if (m.Line(i).LineEnd() == kLineEndLF) {
          EXPECT_EQ(m.Line(i).TextLength(), 1) << i;
        }
      }
    }
    if (c.pieces == 0) {
      EXPECT_EQ(m.GetLineCount(), static_cast<int>(kFixture.size()) + 1);
    }
    // Widening the window again joins the pieces.
    m.SetWordWrap(0);
    EXPECT_EQ(m.GetLineCount(), static_cast<int>(kFixture.size()) + 1);
  }
}

TEST(WrapLines, AResizedWindowRewrapsTheBuffer) {
  TermModel m;
  m.SetInsMode(false);
  m.UpdateFontMetrics(FixedMetrics(8, 16));
  m.ResizeTerm(40 * 8, 30 * 16);
  m.Write("one two three four five six seven eight nine ten eleven twelve\r");
  EXPECT_EQ(test::Texts(m), (std::vector<std::string>{"one two three four five six seven eight \n",
                                                      "nine ten eleven twelve\r", ""}));
  m.ResizeTerm(20 * 8, 30 * 16);
  EXPECT_EQ(test::Texts(m), (std::vector<std::string>{"one two three four \n", "five six seven \n",
                                                      "eight nine ten \n", "eleven twelve\r", ""}));
  m.ResizeTerm(80 * 8, 30 * 16);
  EXPECT_EQ(m.GetLineCount(), 2);
  // A wrap column of its own is kept whatever the window does.
  m.SetWordWrap(10);
  int lines = m.GetLineCount();
  m.ResizeTerm(30 * 8, 30 * 16);
  EXPECT_EQ(m.GetLineCount(), lines);
}

}  // namespace
}  // namespace tessel
