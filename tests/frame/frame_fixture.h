/*
 * Lets a test drive a whole frame with no user at the screen. ScriptedQuestions stands in for the
 * dialogs, answering from values the test sets and writing down what was asked; FrameRig lays out
 * the folders, loads the command definitions and hands the frame its paths and questions.
 * ScreenLines and ScreenHas read back what a terminal holds, and LoopbackServer plays the far end
 * of a connection. The frame takes ownership of the questions while the rig keeps a plain pointer
 * to them, so that pointer is good only while the frame lives.
 */
#pragma once

// Helpers for the frame's tests: a frame over temporary folders with
// scripted answers to its questions, and a loopback game server.

#include <QTcpServer>
#include <QTcpSocket>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "frame/frame_prompts.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "session/language/com_defs.h"
#include "tests/support/tempdir.h"
#include "tests/support/wait_until.h"

namespace tessel::test {

inline constexpr int kWaitMs = 20000;

// Answers from scripts; an empty script answers No / Cancel.
class ScriptedQuestions : public FrameQuestions {
 public:
  // Each entry starts with a word for the kind of question, such as "save" or "message". Launch
  // errors go to launchErrors instead.
  std::vector<std::string> asked;
  std::deque<SaveAnswer> saveAnswers;
  std::deque<bool> confirmAnswers;
  // A queued nullopt is one cancelled question and is used up; an empty queue goes on cancelling.
  std::deque<std::optional<std::string>> textAnswers;
  // The file answers are not queues: the same value is given until the test changes it.
  std::optional<std::string> saveFile;
  std::optional<std::string> openFile;
  std::deque<int> autologinAnswers;
  std::optional<std::string> logFile;
  std::string logFolderLeftIn;
  std::vector<std::string> launchErrors;

  SaveAnswer AskSaveSettings(const std::string& fileName) override {
    asked.push_back("save " + fileName);
    if (saveAnswers.empty()) return SaveAnswer::Cancel;
    SaveAnswer a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
  }
  bool Confirm(const std::string&, const std::string& text) override {
    asked.push_back("confirm " + text);
    if (confirmAnswers.empty()) return false;
    bool a = confirmAnswers.front();
    confirmAnswers.pop_front();
    return a;
  }
  std::optional<std::string> ChooseSaveFile(const std::string& start) override {
    asked.push_back("savefile " + start);
    return saveFile;
  }
  std::optional<std::string> ChooseOpenFile(const std::string&, const std::string& start) override {
    asked.push_back("openfile " + start);
    return openFile;
  }
  void ShowMessage(const std::string& text) override { asked.push_back("message " + text); }
  int AskAutologin(AutologinFields& fields) override {
    asked.push_back("autologin " + fields.name + " " + fields.password);
    if (autologinAnswers.empty()) return 2;
    const int a = autologinAnswers.front();
    autologinAnswers.pop_front();
    return a;
  }
  std::optional<std::string> ChooseLogFile(const std::string& title, bool,
                                           std::string& folder) override {
    asked.push_back("logfile " + title + " in " + folder);
    // The folder is handed back even when logFile is empty, which is how a test plays a user who
    // browses somewhere and then cancels.
    if (!logFolderLeftIn.empty()) folder = logFolderLeftIn;
    return logFile;
  }
  void ShowLaunchError(const std::string& address) override { launchErrors.push_back(address); }
  std::optional<std::string> AskText(const std::string&, const std::string& prompt,
                                     const std::string&) override {
    asked.push_back("text " + prompt);
    if (textAnswers.empty()) return std::nullopt;
    auto a = textAnswers.front();
    textAnswers.pop_front();
    return a;
  }
};

// A frame whose user folder is a temporary folder; the command definitions
// are the program's.
class FrameRig {
 public:
  explicit FrameRig(const std::vector<std::pair<std::string, std::string>>& userFiles = {},
                    bool open = true)
      : paths(dir.path() / "prog", dir.path() / "home", dir.path()) {
    for (const auto& [name, bytes] : userFiles) dir.write("home/" + name, bytes);
    // Static, so the definitions are loaded once for the whole test program however many rigs are
    // made.
    static bool loaded = false;
    if (!loaded) {
      LoadComDefs(TESSEL_BINARY_DIR "/frame");
      loaded = true;
    }
    if (open) Open();
  }
  // Makes the frame (once the user folder holds what it should read).
  void Open() {
    TParentForm::Setup setup;
    auto q = std::make_unique<ScriptedQuestions>();
    // The plain pointer must be taken before the move, which leaves q empty.
    questions = q.get();
    setup.questions = std::move(q);
    setup.paths = &paths;
    frame = std::make_unique<TParentForm>(std::move(setup));
    frame->resize(900, 700);
  }
  // The frame was given a pointer to paths, so it goes before the members it relies on.
  ~FrameRig() { frame.reset(); }

  // The order of these members matters: paths is built from dir.path(), so dir has to come first.
  TempDir dir;
  PathContext paths;
  ScriptedQuestions* questions = nullptr;
  std::unique_ptr<TParentForm> frame;
};

// The text of a terminal's logical lines.
inline std::vector<std::string> ScreenLines(const TermModel& term) {
  // Screen rows are joined until one ends in a carriage return: rows "abc" (wrapped) and "def"
  // (ended) give the single line "abcdef". A last line without its end is added if it holds text.
  std::vector<std::string> lines;
  std::string logical;
  for (int i = 0; i < term.GetLineCount(); ++i) {
    const TermLine& line = term.Line(i);
    logical.append(line.Text().substr(0, static_cast<std::size_t>(line.TextLength())));
    if (line.LineEnd() == '\r') {
      lines.push_back(std::move(logical));
      logical.clear();
    }
  }
  if (!logical.empty()) lines.push_back(logical);
  return lines;
}

// A line must equal the text as a whole; a part of a line does not count.
inline bool ScreenHas(const TermModel& term, const std::string& text) {
  for (const std::string& l : ScreenLines(term))
    if (l == text) return true;
  return false;
}

// A game server on 127.0.0.1 that keeps what each connection sent.
class LoopbackServer {
 public:
  LoopbackServer() {
    // Port 0 lets the system pick a free port, which Port() then reports.
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      // One signal may stand for several waiting connections, so they are taken until none is
      // left.
      while (QTcpSocket* s = server.nextPendingConnection()) {
        clients.push_back(s);
        received.emplace_back();
        // The handler keeps the index, not a reference, because received moves its strings when it
        // grows. The same index names the connection in both vectors.
        const std::size_t i = clients.size() - 1;
        QObject::connect(s, &QTcpSocket::readyRead,
                         [this, s, i] { received[i] += s->readAll().toStdString(); });
      }
    });
  }
  int Port() const { return server.serverPort(); }
  void Send(std::size_t client, const std::string& bytes) {
    // at() throws when that connection has not arrived yet, so wait for clients to grow before
    // sending.
    clients.at(client)->write(bytes.data(), static_cast<qint64>(bytes.size()));
    clients.at(client)->flush();
  }

  QTcpServer server;
  std::vector<QTcpSocket*> clients;
  std::vector<std::string> received;
};

}  // namespace tessel::test
