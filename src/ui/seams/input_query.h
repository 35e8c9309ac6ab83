// Seam for the one-line input box: pages ask for a name through AskText,
// which a test replaces with a script of answers (a text for OK, nullopt for
// Cancel).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ui {

struct TAskTextCall {
  std::wstring Caption, Prompt, Default;
};

// The input box with `value` filled in; on OK stores the typed text in
// `value` and returns true, on Cancel or close returns false.
bool AskText(const std::wstring& caption, const std::wstring& prompt, std::wstring& value);

class TAskTextScript {
 public:
  explicit TAskTextScript(std::vector<std::optional<std::wstring>> answers);
  ~TAskTextScript();
  TAskTextScript(const TAskTextScript&) = delete;
  TAskTextScript& operator=(const TAskTextScript&) = delete;
  const std::vector<TAskTextCall>& Calls() const { return calls_; }

 private:
  friend bool AskText(const std::wstring&, const std::wstring&, std::wstring&);
  std::vector<std::optional<std::wstring>> answers_;
  std::vector<TAskTextCall> calls_;
  TAskTextScript* previous_;
};

}  // namespace ui
