// Where printed sections go as they print: the host's output writer, which
// writes each one out at once, or a collector that keeps them for whoever
// reads them after the run.
#pragma once

#include <optional>
#include <vector>

#include "engine/record.h"

namespace engine {

// One parameter's name and text, both owned by the parameter set.
struct TnrwTextRef {
  const String* name;
  const String* text;
};

// A section as it prints. Valid only during the sink's call: the texts are
// the parameter set's own and change with the next write.
struct TnrwSectionView {
  int page;
  int section;
  std::optional<int> stripe;  // 0/1 on the striped route
  // Every parameter with a non-empty text, in name order (byte order; each
  // name once).
  const std::vector<TnrwTextRef>& values;
  // As TnrwPrintedSection::data and ::lines.
  const TnrwValues& data;
  const std::vector<TnrwValues>& lines;
};

class TnrwSectionSink {
 public:
  virtual ~TnrwSectionSink() = default;
  // Called once per printed section, in print order. An exception it raises
  // stops the run as one of the report's own would.
  virtual void Section(const TnrwSectionView& section) = 0;
};

// Keeps a copy of every section it receives.
class TnrwSectionCollector : public TnrwSectionSink {
 public:
  void Section(const TnrwSectionView& section) override;
  const std::vector<TnrwPrintedSection>& Sections() const { return sections_; }

 private:
  std::vector<TnrwPrintedSection> sections_;
};

}  // namespace engine
