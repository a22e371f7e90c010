// Creating a form and its components from the form's description: for each
// component class, a table of the properties it takes and what each does.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "ui/toolkit/description.h"
#include "ui/toolkit/form.h"

namespace toolkit {
namespace {

String Where(const PropertyValue& v) {
  return "line " + std::to_string(v.line) + ": ";
}

// The cast drops a fraction, so a number that changes by it is refused: 2.5 becomes 2 and throws,
// while 2.0 passes as 2.
int AsInt(const PropertyValue& v) {
  if (v.kind != PropertyValue::kNumber || v.number != static_cast<int>(v.number))
    throw Exception(Where(v) + "'" + v.text + "' is not a whole number");
  return static_cast<int>(v.number);
}

double AsNumber(const PropertyValue& v) {
  if (v.kind != PropertyValue::kNumber) throw Exception(Where(v) + "'" + v.text + "' is no number");
  return v.number;
}

// Hands out a reference into the value itself, good only as long as the description it belongs to.
const String& AsString(const PropertyValue& v) {
  if (v.kind != PropertyValue::kString) throw Exception(Where(v) + v.text + " is not a \"string\"");
  return v.text;
}

// Only the bare names True and False count, spelled exactly so; a quoted "True" is a string and
// throws.
bool AsBool(const PropertyValue& v) {
  if (v.kind == PropertyValue::kName && (v.text == "True" || v.text == "False"))
    return v.text == "True";
  throw Exception(Where(v) + "'" + v.text + "' is neither True nor False");
}

TColor AsColor(const PropertyValue& v) {
  static const std::map<String, TColor> colors = {{"clBlack", clBlack},
                                                  {"clNavy", clNavy},
                                                  {"clBlue", clBlue},
                                                  {"clRed", clRed},
                                                  {"clYellow", clYellow},
                                                  {"clBtnFace", clBtnFace},
                                                  {"clWindowText", clWindowText}};
  // A value that is not a name takes the same way out as an unknown name: both give end() and
  // throw below.
  const auto found = v.kind == PropertyValue::kName ? colors.find(v.text) : colors.end();
  if (found == colors.end()) throw Exception(Where(v) + "'" + v.text + "' is no known colour");
  return found->second;
}

// What a description may say of any object, with no effect here: the
// window system places new windows, sizes are at 96 pixels per inch, and
// the font's character set, style and colour are the desktop's.
bool IsStoredWithoutEffect(std::string_view name) {
  // Build asks this only after the object's own tables have refused the name, and the value is
  // never read. Font.Color is not in the list: the form's table checks it, and on a component it
  // is an unknown property.
  static constexpr std::string_view names[] = {"PixelsPerInch", "TextHeight", "OldCreateOrder",
                                               "Font.Charset", "Font.Style"};
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace

// What building one form keeps until every component exists.
struct FormBuild {
  TForm& form;
  const TForm::Published& published;
  // The TabOrder number with its control, in the order of the description until Build sorts them.
  std::vector<std::pair<int, TControl*>> tabOrder;
  // The values are pointers into the description, which CreateFromDescription keeps alive until
  // Build has returned.
  std::vector<std::pair<TLabel*, const PropertyValue*>> focusControls;  // named before created
  // Family and size come as two separate properties but SetFont takes both at once, so they are
  // gathered here. Empty and 0 mean not given.
  String fontFamily;
  int32_t fontPixels = 0;

  // Turns a handler's name in the description into the function the form published under it. An
  // unpublished name, or a value that is no name, stops the build.
  TNotifyEvent Handler(const PropertyValue& v) const {
    const auto found = v.kind == PropertyValue::kName ? published.handlers_.find(v.text)
                                                      : published.handlers_.end();
    if (found == published.handlers_.end())
      throw Exception(Where(v) + "the form has no handler " + v.text);
    return found->second;
  }
};

namespace {

// One stored property of a class: its name and what setting it does.
template <class T>
struct Rule {
  std::string_view name;
  // A plain function pointer, so a rule can capture nothing; whatever must outlast one property
  // goes into build.
  void (*set)(T& object, const PropertyValue& value, FormBuild& build);
};

// Applies the property by the first table that has it; false if none has.
template <class T>
bool Apply(T& object, const Property& p, FormBuild& build, std::span<const Rule<T>> rules) {
  for (const Rule<T>& rule : rules)
    if (rule.name == p.name) {
      // May throw on a bad value; that ends the whole build and is not the same as returning
      // false, which only means the name is not in this table.
      rule.set(object, p.value, build);
      return true;
    }
  return false;
}

// Rules run in the order of the description, not of this table. Font.Height may be negative and
// counts by its size, so -13 gives 13 pixels. Font.Color, Left and Top change nothing, yet their
// values are still converted, so a malformed one is reported.
const Rule<TForm> kFormRules[] = {
    {"Caption", [](TForm& f, const PropertyValue& v, FormBuild&) { f.SetCaption(AsString(v)); }},
    {"ClientWidth",
     [](TForm& f, const PropertyValue& v, FormBuild&) { f.SetClientWidth(AsInt(v)); }},
    {"ClientHeight",
     [](TForm& f, const PropertyValue& v, FormBuild&) { f.SetClientHeight(AsInt(v)); }},
    {"Color", [](TForm& f, const PropertyValue& v, FormBuild&) { f.SetColor(AsColor(v)); }},
    {"Font.Name", [](TForm&, const PropertyValue& v, FormBuild& b) { b.fontFamily = AsString(v); }},
    {"Font.Height",
     [](TForm&, const PropertyValue& v, FormBuild& b) { b.fontPixels = std::abs(AsInt(v)); }},
    {"Font.Color", [](TForm&, const PropertyValue& v, FormBuild&) { AsColor(v); }},
    {"OnPaint", [](TForm& f, const PropertyValue& v, FormBuild& b) { f.OnPaint = b.Handler(v); }},
    {"OnBeforeMonitorDpiChanged", [](TForm& f, const PropertyValue& v,
                                     FormBuild& b) { f.OnBeforeMonitorDpiChanged = b.Handler(v); }},
    {"Left", [](TForm&, const PropertyValue& v, FormBuild&) { AsInt(v); }},  // the system places it
    {"Top", [](TForm&, const PropertyValue& v, FormBuild&) { AsInt(v); }},
};

// What every control takes: its place, whether it shows, the tab order and
// what a screen reader calls it.
template <int backend::Bounds::*Field>
void SetBound(TControl& c, const PropertyValue& v, FormBuild&) {
  // Each property carries one of the four bounds, so the other three are read back and set again
  // unchanged. Left, Top, Width and Height can therefore come in any order, and one left out keeps
  // what the control had.
  backend::Bounds bounds = c.Home();
  bounds.*Field = AsInt(v);
  c.SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
}
// TabOrder is only noted here: the window takes the order as one list, which Build can make only
// once every control exists.
const Rule<TControl> kControlRules[] = {
    {"Left", SetBound<&backend::Bounds::left>},
    {"Top", SetBound<&backend::Bounds::top>},
    {"Width", SetBound<&backend::Bounds::width>},
    {"Height", SetBound<&backend::Bounds::height>},
    {"Visible", [](TControl& c, const PropertyValue& v, FormBuild&) { c.SetVisible(AsBool(v)); }},
    {"TabOrder", [](TControl& c, const PropertyValue& v,
                    FormBuild& b) { b.tabOrder.emplace_back(AsInt(v), &c); }},
    {"AccessibleName", [](TControl& c, const PropertyValue& v,
                          FormBuild&) { c.Peer().SetAccessibleName(ToUtf16(AsString(v))); }},
    {"Language", [](TControl& c, const PropertyValue& v,
                    FormBuild&) { c.Peer().SetLanguage(ToUtf16(AsString(v))); }},
};

// FocusControl keeps the label and the value for later, since the control it names may stand
// further down in the description.
const Rule<TLabel> kLabelRules[] = {
    {"Caption", [](TLabel& l, const PropertyValue& v, FormBuild&) { l.SetCaption(AsString(v)); }},
    {"FocusControl",
     [](TLabel& l, const PropertyValue& v, FormBuild& b) { b.focusControls.emplace_back(&l, &v); }},
    {"Announced",
     [](TLabel& l, const PropertyValue& v, FormBuild&) {
       // False makes no call, so it is the same as leaving the property out.
       if (AsBool(v)) l.Peer().SetAnnounced();
     }},
};

const Rule<TButton> kButtonRules[] = {
    {"Caption", [](TButton& c, const PropertyValue& v, FormBuild&) { c.SetCaption(AsString(v)); }},
    {"OnClick", [](TButton& c, const PropertyValue& v, FormBuild& b) { c.OnClick = b.Handler(v); }},
};

const Rule<TEdit> kEditRules[] = {
    {"Text", [](TEdit& e, const PropertyValue& v, FormBuild&) { e.SetText(AsString(v)); }},
    {"AutoSize", [](TEdit&, const PropertyValue& v, FormBuild&) { AsBool(v); }},  // size holds
};

// Kind sets nothing; it only refuses a description that asks for another kind of picker. Date and
// Time go through AsNumber because they may have a fraction.
const Rule<TDateTimePicker> kPickerRules[] = {
    {"Kind",
     [](TDateTimePicker&, const PropertyValue& v, FormBuild&) {
       if (v.kind != PropertyValue::kName || v.text != "dtkTime")
         throw Exception(Where(v) + "a picker's Kind is dtkTime");
     }},
    {"Date",
     [](TDateTimePicker& p, const PropertyValue& v, FormBuild&) { p.SetDate(AsNumber(v)); }},
    {"Time",
     [](TDateTimePicker& p, const PropertyValue& v, FormBuild&) { p.SetTime(AsNumber(v)); }},
};

// A timer is no TControl and gets only these rules, so a Left or Top stored for one is refused as
// unknown.
const Rule<TTimer> kTimerRules[] = {
    {"Interval", [](TTimer& t, const PropertyValue& v, FormBuild&) { t.SetInterval(AsInt(v)); }},
    {"Enabled", [](TTimer& t, const PropertyValue& v, FormBuild&) { t.SetEnabled(AsBool(v)); }},
    {"OnTimer", [](TTimer& t, const PropertyValue& v, FormBuild& b) { t.OnTimer = b.Handler(v); }},
};

// A component class: how it is made, and the properties it takes, its own
// first, then those of every control.
struct ComponentClass {
  std::string_view name;
  std::unique_ptr<TObject> (*make)(backend::WindowPeer& window);
  // The object must come from the make of the same row: apply casts it to that class without a
  // check.
  bool (*apply)(TObject& object, const Property& p, FormBuild& build);
};

// The table is a template argument, so that each class gets a function of its own that fits
// ComponentClass::apply. The table of all controls is asked only when the class's own does not
// have the name.
template <class T, const auto& rules>
bool ApplyControl(TObject& object, const Property& p, FormBuild& build) {
  T& c = static_cast<T&>(object);
  return Apply<T>(c, p, build, rules) || Apply<TControl>(c, p, build, kControlRules);
}

template <class T>
std::unique_ptr<TObject> MakeControl(backend::WindowPeer& window) {
  return std::make_unique<T>(window);
}

// A new component class needs a row here; its name must equal the class name in the description
// exactly.
const ComponentClass kClasses[] = {
    {"TLabel", MakeControl<TLabel>, ApplyControl<TLabel, kLabelRules>},
    {"TButton", MakeControl<TButton>, ApplyControl<TButton, kButtonRules>},
    {"TEdit", MakeControl<TEdit>, ApplyControl<TEdit, kEditRules>},
    {"TDateTimePicker", MakeControl<TDateTimePicker>, ApplyControl<TDateTimePicker, kPickerRules>},
    {"TTimer",
     [](backend::WindowPeer&) -> std::unique_ptr<TObject> { return std::make_unique<TTimer>(); },
     [](TObject& t, const Property& p, FormBuild& b) {
       return Apply<TTimer>(static_cast<TTimer&>(t), p, b, kTimerRules);
     }},
};

// Names the object by its class when it has no name of its own.
[[noreturn]] void Unknown(const ObjectDescription& o, const Property& p) {
  throw Exception(Where(p.value) + (o.name.empty() ? o.className : o.name) + " has no property " +
                  p.name);
}

}  // namespace

void TForm::CreateFromDescription(const String& text, const String& source,
                                  const Published& published) {
  // Parsed outside the try: the parser is given the source itself, and its errors pass without the
  // prefix added below. The description must outlive Build, which keeps pointers into it.
  const FormDescription description = ParseFormDescription(text, source);
  try {
    Build(description, published);
  } catch (const Exception& e) {
    throw Exception(source + ", " + e.Message);  // say which description
  }
}

// Works in three steps: the form's own properties, then each component in the order of the
// description, then what refers to other components and so needs them all. The first error ends it
// by an exception.
void TForm::Build(const FormDescription& description, const Published& published) {
  FormBuild build{*this, published, {}, {}, {}, 0};
  for (const Property& p : description.form.properties)
    if (!Apply<TForm>(*this, p, build, kFormRules) && !IsStoredWithoutEffect(p.name))
      Unknown(description.form, p);
  // Waits until all of the form's properties are read, and comes before the first component is
  // made.
  if (!build.fontFamily.empty() || build.fontPixels) SetFont(build.fontFamily, build.fontPixels);

  for (const ObjectDescription& c : description.components) {
    const auto cls = std::find_if(std::begin(kClasses), std::end(kClasses),
                                  [&](const ComponentClass& k) { return k.name == c.className; });
    if (cls == std::end(kClasses))
      throw Exception("component " + c.name + ": no component class " + c.className);
    // Held here until its properties are applied and its field is bound; an error before that
    // destroys it.
    std::unique_ptr<TObject> created = cls->make(*peer_);
    created->SetName(c.name);
    for (const Property& p : c.properties)
      if (!cls->apply(*created, p, build) && !IsStoredWithoutEffect(p.name)) Unknown(c, p);
    // A component without a published field is fine, the form owns it all the same. Binding throws
    // when the component is not of the field's class, and the field is then null.
    const auto field = published.components_.find(c.name);
    if (field != published.components_.end()) field->second(created.get());
    // The list holds pointers, so the component stays where it is as the list grows, and the
    // addresses kept in fields and in build remain good.
    TObject& component = *components_.emplace_back(std::move(created));
    // Placed with the others from now on: a label's text may push the ones
    // right of it aside.
    if (auto* control = dynamic_cast<TControl*>(&component)) control->SetParent(this);
  }

  // The other direction of the binding: a published field that no component filled would stay
  // unset, so it stops the build here. Published handlers that the description does not use are
  // not checked.
  for (const auto& [name, bind] : published.components_)
    if (!FindComponent(name)) throw Exception("the form description has no component " + name);

  // A label names its focus control: a screen reader says the label's text
  // with the control's.
  for (const auto& [label, v] : build.focusControls) {
    // A value that is no name, an unknown name and a component that is no control, such as a
    // timer, all end as null and get the same message.
    auto* named =
        v->kind == PropertyValue::kName ? dynamic_cast<TControl*>(FindComponent(v->text)) : nullptr;
    if (!named) throw Exception(Where(*v) + "the form has no control " + v->text);
    label->Peer().SetLabelFor(named->Peer());
  }

  // Only the relative order of the numbers matters, so gaps do no harm, and equal numbers keep the
  // order of the description: an edit with 1, a button with 0 and a picker with 1 give button,
  // edit, picker.
  std::stable_sort(build.tabOrder.begin(), build.tabOrder.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Controls without a TabOrder property are not in this list.
  std::vector<backend::ControlPeer*> order;
  for (const auto& [index, control] : build.tabOrder) order.push_back(&control->Peer());
  peer_->SetTabOrder(order);
}

}  // namespace toolkit
