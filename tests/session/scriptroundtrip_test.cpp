#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/load_order.h"
#include "core/pref_data.h"
#include "core/records.h"
#include "core/script_export.h"
#include "tests/session/session_rig.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using test::SessionRig;

std::vector<std::string> AliasList(const PrefData& p) {
  std::vector<std::string> out;
  for (int i = 0; i < p.Aliases.Count(); ++i) {
    const AliasRec* a = p.Aliases.Get(i);
    out.push_back(a->Name + "=" + a->Value + "|" + a->Class);
  }
  return out;
}

// Settings written as a script and run in a fresh session come back as they
// were; a value holding braces and a command separator stays one value and
// runs nothing.
TEST(ScriptRoundTrip, ExportedSettingsRunBackIntoAFreshSession) {
  test::TempDir tmp;
  SessionRig source;
  PrefData& from = source.session().Prefs();
  from.SetAlias("go", "north;east", std::string());
  from.SetAlias("k", "kill %1", std::string());
  from.SetAlias("@hp", "10", std::string("stats"));
  from.SetAlias("@planted", "a} ;#echo pwned {b", std::string());

  ScriptExportKinds kinds;
  kinds.aliases = kinds.variables = true;
  const std::filesystem::path file = tmp.write("out.ksc", ExportScriptText(from, false, kinds));

  SessionRig target;
  PrefData& to = target.session().Prefs();
  const std::vector<std::string> before = AliasList(to);
  RunScriptFile(file.string(), to);

  std::vector<std::string> got = AliasList(to);
  for (const char* entry : {"go=north;east|", "k=kill %1|", "@hp=10|stats"}) {
    EXPECT_NE(std::find(got.begin(), got.end(), entry), got.end()) << entry;
  }
  // The planted value is one variable (its braces kept escaped), and the
  // script made nothing else.
  const AliasRec* planted = to.FindAlias("@planted").item;
  ASSERT_NE(planted, nullptr);
  EXPECT_NE(planted->Value.find("pwned"), std::string::npos);
  EXPECT_EQ(got.size(), before.size() + 4);
  EXPECT_TRUE(target.Sent().empty());
  for (const std::string& message : target.Messages()) {
    EXPECT_EQ(message.find("pwned"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace tessel
