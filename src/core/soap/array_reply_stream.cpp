/*
 * Streams a SOAP 1.1 array reply, handing each item to a callback as its element ends instead of
 * building the whole reply. ArrayReplyHandler tracks depth: the Envelope at 1, Body at 2, the
 * response, a Fault or a referenced value at 3, and the result at 4, with items one level under
 * the array. The result either holds the array or names it with href="#id", which must match a
 * later depth-3 sibling. A Fault's first code, string and detail are gathered and thrown at its
 * end. Shapes this reader cannot follow throw NotStreamable, and malformed replies throw Error.
 */
#include "core/soap/array_reply_stream.h"

#include "base/text/encoding.h"
#include "core/soap/envelope_reader.h"
#include "core/soap/soap_names.h"

namespace core::soap {

namespace {

// What a Fault's texts may take: a fault says why in a line or two.
constexpr std::size_t kMaxFaultTextBytes = 64u << 10;

class ArrayReplyHandler : public XmlStreamHandler {
 public:
  ArrayReplyHandler(const std::function<void(std::u16string&&)>& item, ArrayReplyStream& progress)
      : item_(item), progress_(progress) {}

  void Start(const XmlElement& e, int depth) override {
    if (depth == 1) {
      if (e.local != "Envelope") throw Error("reply is not a SOAP envelope");
      if (e.ns == kSoap12EnvelopeNs) throw Error("SOAP 1.2 envelope; the service speaks SOAP 1.1");
      if (e.ns != kEnvelopeNs) throw Error("envelope in an unknown namespace");
      return;
    }
    if (depth == 2) {
      // Only the first Body in the envelope namespace counts; later ones are ignored.
      if (!sawBody_ && e.ns == kEnvelopeNs && e.local == "Body") inBody_ = sawBody_ = true;
      return;
    }
    if (!inBody_) return;
    if (faultDepth_ > 0) {
      // Only direct children of the Fault start fields, and the first open field blocks the others
      // until it ends.
      if (depth == faultDepth_ + 1 && !field_) StartFaultField(e.local, depth);
      return;
    }
    if (depth == 3) {
      if (e.ns == kEnvelopeNs && e.local == "Fault") {
        faultDepth_ = depth;
      } else if (!sawResponse_ && IsRootValue(e)) {
        sawResponse_ = inResponse_ = true;
      } else if (!wantedId_.empty() && !sawArray_) {
        const XmlAttribute* id = e.Attribute("", "id");
        if (id && id->value == wantedId_) BeginArray(e, depth);
      }
      return;
    }
    if (inResponse_ && depth == 4 && !sawResult_) {
      sawResult_ = true;
      if (const XmlAttribute* href = e.Attribute("", "href")) {
        // A bare "#" or any href not starting with '#' is refused.
        if (!href->value.starts_with('#') || href->value.size() < 2)
          throw Error("reference outside the message: " + href->value);
        wantedId_ = href->value.substr(1);
      } else {
        BeginArray(e, depth);
      }
      return;
    }
    if (arrayDepth_ > 0 && depth == arrayDepth_ + 1) {
      BeginItem(e, depth);
      return;
    }
    // A non-nil item may hold text only; a nil item's children are ignored.
    if (itemDepth_ > 0 && !itemNil_ && depth > itemDepth_) throw Error("a text value holds elements");
  }

  void Text(std::string_view text, int depth) override {
    if (itemDepth_ > 0 && depth == itemDepth_ && !itemNil_) {
      // itemText_ never exceeds the limit, so the subtraction cannot wrap, and a longer item
      // throws.
      if (text.size() > kMaxStreamedItemBytes - itemText_.size())
        throw Error("a list item longer than " + std::to_string(kMaxStreamedItemBytes) + " bytes");
      itemText_ += text;
    } else if (field_ && depth >= fieldDepth_) {
      // Text of the field and of its descendants is kept, cut silently at kMaxFaultTextBytes; the
      // min keeps the subtraction from wrapping.
      field_->append(text.substr(0, kMaxFaultTextBytes - std::min(kMaxFaultTextBytes, field_->size())));
    }
  }

  void End(const XmlElement&, int depth) override {
    if (itemDepth_ > 0 && depth == itemDepth_) {
      itemDepth_ = 0;
      // A nil item is delivered as an empty string, and the count is raised before the callback
      // runs.
      std::u16string text = itemNil_ ? std::u16string() : base::text::FromUtf8(itemText_);
      itemText_.clear();
      ++progress_.items;
      item_(std::move(text));
    } else if (arrayDepth_ > 0 && depth == arrayDepth_) {
      arrayDepth_ = 0;
    } else if (field_ && depth == fieldDepth_) {
      field_ = nullptr;
    } else if (faultDepth_ > 0 && depth == faultDepth_) {
      // Thrown only at the Fault's end, so fields after faultcode are collected first.
      throw Fault(base::text::FromUtf8(code_), base::text::FromUtf8(message_), base::text::FromUtf8(detail_));
    } else if (inResponse_ && depth == 3) {
      inResponse_ = false;
      // A response with no child element.
      if (!sawResult_) throw Error("reply carries no result");
    } else if (inBody_ && depth == 2) {
      inBody_ = false;
    } else if (depth == 1) {
      if (!sawBody_) throw Error("SOAP envelope without a Body");
      if (!sawResponse_) throw Error("reply Body is empty");
      // The value may stand before the result that refers to it.
      if (!sawArray_) throw NotStreamable("the result refers to a value not after it: #" + wantedId_);
    }
  }

 private:
  void StartFaultField(const std::string& local, int depth) {
    std::string* field = local == "faultcode" ? &code_ : local == "faultstring" ? &message_ : local == "detail" ? &detail_ : nullptr;
    // A repeated field is ignored once the first has text.
    if (!field || !field->empty()) return;  // the first of each counts
    field_ = field;
    fieldDepth_ = depth;
  }

  void BeginArray(const XmlElement& e, int depth) {
    sawArray_ = true;
    if (e.Attribute("", "href")) throw NotStreamable("the result is a reference to a reference");
    // sawArray_ is already set but arrayDepth_ stays 0, so a nil array's children are never taken
    // as items.
    if (IsNilValue(e)) return;  // no items, whatever it holds
    if (e.Attribute(kEncodingNs, "offset")) throw NotStreamable("a partially transmitted array");
    // Only what the reply announces: the items are read as they come, as the
    // whole reader reads an array that is not sparse.
    try {
      // An unreadable declared size leaves declared empty instead of ending the read.
      progress_.declared = DeclaredArraySize(e);
    } catch (const Error&) {
      progress_.declared.reset();
    }
    arrayDepth_ = depth;
  }

  void BeginItem(const XmlElement& e, int depth) {
    if (e.Attribute("", "href")) throw NotStreamable("list items given as references");
    if (e.Attribute(kEncodingNs, "position")) throw NotStreamable("a sparse array");
    itemDepth_ = depth;
    itemNil_ = IsNilValue(e);
  }

  // Held by reference; the handler lives only inside ReadArrayReplyStream, within the caller's
  // call.
  const std::function<void(std::u16string&&)>& item_;
  ArrayReplyStream& progress_;
  bool sawBody_ = false, inBody_ = false;
  bool sawResponse_ = false, inResponse_ = false, sawResult_ = false;
  bool sawArray_ = false;
  std::string wantedId_;
  int arrayDepth_ = 0;
  int itemDepth_ = 0;
  bool itemNil_ = false;
  std::string itemText_;
  int faultDepth_ = 0;
  std::string code_, message_, detail_;
  std::string* field_ = nullptr;
  int fieldDepth_ = 0;
};

}  // namespace

void ReadArrayReplyStream(const XmlSource& source, const std::function<void(std::u16string&&)>& item,
                          ArrayReplyStream& progress) {
  // A fresh handler for each call, so no state carries from one reply to the next.
  ArrayReplyHandler handler(item, progress);
  ReadXmlStream(source, handler);
}

}  // namespace core::soap
