// Creating a form and its components from the form's description.
#include <QFile>
#include <QFontDatabase>

#include <algorithm>
#include <vector>

#include "ui/toolkit/description.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/qt/qt_text.h"

namespace toolkit {
namespace {

String Where(const PropertyValue& v) {
  return "line " + std::to_string(v.line) + ": ";
}

int AsInt(const PropertyValue& v) {
  if (v.kind != PropertyValue::kNumber || v.number != static_cast<int>(v.number))
    throw Exception(Where(v) + "'" + v.text + "' is not a whole number");
  return static_cast<int>(v.number);
}

double AsNumber(const PropertyValue& v) {
  if (v.kind != PropertyValue::kNumber) throw Exception(Where(v) + "'" + v.text + "' is no number");
  return v.number;
}

const String& AsString(const PropertyValue& v) {
  if (v.kind != PropertyValue::kString) throw Exception(Where(v) + v.text + " is not a \"string\"");
  return v.text;
}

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
  const auto found = v.kind == PropertyValue::kName ? colors.find(v.text) : colors.end();
  if (found == colors.end()) throw Exception(Where(v) + "'" + v.text + "' is no known colour");
  return found->second;
}

// Font names that form descriptions store, mapped to this desktop's fonts.
QString FontFamily(const String& name) {
  if (name == "MS Sans Serif")
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  return ToQString(name);
}

// What a description may say of any object, with no effect here: the
// window system places new windows, and sizes are at 96 pixels per inch.
bool IsStoredWithoutEffect(const String& name) {
  static const char* const names[] = {"PixelsPerInch", "TextHeight", "OldCreateOrder",
                                      "Font.Charset", "Font.Style"};
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

struct Geometry {
  int left = 0, top = 0, width = -1, height = -1;
  bool Apply(const String& name, const PropertyValue& v) {
    int* field = name == "Left"     ? &left
                 : name == "Top"    ? &top
                 : name == "Width"  ? &width
                 : name == "Height" ? &height
                                    : nullptr;
    if (field) *field = AsInt(v);
    return field != nullptr;
  }
};

}  // namespace

void TForm::CreateFromDescription(const QString& path, const Published& published) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw Exception("cannot read the form description " + FromQString(path));
  const QByteArray bytes = file.readAll();
  const FormDescription description = ParseFormDescription(
      String(bytes.constData(), static_cast<size_t>(bytes.size())), FromQString(path));
  try {
    Build(description, published);
  } catch (const Exception& e) {
    throw Exception(FromQString(path) + ", " + e.Message);  // say which description
  }
}

void TForm::Build(const FormDescription& description, const Published& published) {
  auto handler = [&](const PropertyValue& v) {
    const auto found = v.kind == PropertyValue::kName ? published.handlers_.find(v.text)
                                                      : published.handlers_.end();
    if (found == published.handlers_.end())
      throw Exception(Where(v) + "the form has no handler " + v.text);
    return found->second;
  };
  auto unknown = [](const ObjectDescription& o, const Property& p) {
    return Exception(Where(p.value) + (o.name.empty() ? o.className : o.name) +
                     " has no property " + p.name);
  };

  QFont font = this->font();
  for (const Property& p : description.form.properties) {
    const PropertyValue& v = p.value;
    if (p.name == "Caption")
      SetCaption(AsString(v));
    else if (p.name == "ClientWidth")
      SetClientWidth(AsInt(v));
    else if (p.name == "ClientHeight")
      SetClientHeight(AsInt(v));
    else if (p.name == "Color")
      SetColor(AsColor(v));
    else if (p.name == "Font.Name")
      font.setFamily(FontFamily(AsString(v)));
    else if (p.name == "Font.Height")
      font.setPixelSize(std::abs(AsInt(v)));
    else if (p.name == "Font.Color") {
      QPalette palette = this->palette();
      palette.setColor(QPalette::WindowText, ColorToQColor(AsColor(v)));
      setPalette(palette);
    } else if (p.name == "OnPaint")
      OnPaint = handler(v);
    else if (p.name == "Left" || p.name == "Top")
      AsInt(v);  // the system places the window
    else if (!IsStoredWithoutEffect(p.name))
      throw unknown(description.form, p);
  }
  setFont(font);

  std::vector<std::pair<int, QWidget*>> tabOrder;
  std::vector<std::pair<TLabel*, const PropertyValue*>> focusControls;  // named before created
  for (const ObjectDescription& c : description.components) {
    QObject* created = nullptr;
    Geometry geometry;
    auto common = [&](QWidget* w, const Property& p) {
      if (geometry.Apply(p.name, p.value)) return true;
      if (p.name == "Visible")
        w->setVisible(AsBool(p.value));
      else if (p.name == "AccessibleName")
        w->setAccessibleName(ToQString(AsString(p.value)));
      else if (p.name == "TabOrder")
        tabOrder.emplace_back(AsInt(p.value), w);
      else
        return IsStoredWithoutEffect(p.name);
      return true;
    };
    auto place = [&](QWidget* w) {
      w->move(geometry.left, geometry.top);
      if (geometry.width >= 0 && geometry.height >= 0) w->resize(geometry.width, geometry.height);
    };

    // Each class creates its component and takes the properties of its own;
    // a control also takes the common ones (geometry, Visible, TabOrder,
    // AccessibleName).
    QWidget* control = nullptr;
    std::function<bool(const Property&)> own;
    if (c.className == "TLabel") {
      auto* label = new TLabel(this);
      created = control = label;
      own = [label, &focusControls](const Property& p) {
        if (p.name == "Caption")
          label->SetCaption(AsString(p.value));
        else if (p.name == "FocusControl")
          focusControls.emplace_back(label, &p.value);
        else
          return false;
        return true;
      };
    } else if (c.className == "TButton") {
      auto* button = new TButton(this);
      created = control = button;
      own = [button, &handler](const Property& p) {
        if (p.name == "Caption")
          button->SetCaption(AsString(p.value));
        else if (p.name == "OnClick")
          button->OnClick = handler(p.value);
        else
          return false;
        return true;
      };
    } else if (c.className == "TEdit") {
      auto* edit = new TEdit(this);
      created = control = edit;
      own = [edit](const Property& p) {
        if (p.name == "Text")
          edit->SetText(AsString(p.value));
        else if (p.name == "AutoSize")
          AsBool(p.value);  // the stored size holds either way
        else
          return false;
        return true;
      };
    } else if (c.className == "TDateTimePicker") {
      auto* picker = new TDateTimePicker(this);
      created = control = picker;
      own = [picker](const Property& p) {
        if (p.name == "Kind") {
          if (p.value.kind != PropertyValue::kName || p.value.text != "dtkTime")
            throw Exception(Where(p.value) + "a picker's Kind is dtkTime");
        } else if (p.name == "Date")
          picker->SetDate(AsNumber(p.value));
        else if (p.name == "Time")
          picker->SetTime(AsNumber(p.value));
        else
          return false;
        return true;
      };
    } else if (c.className == "TTimer") {
      auto* timer = new TTimer(this);
      created = timer;
      own = [timer, &handler](const Property& p) {
        if (p.name == "Interval")
          timer->SetInterval(AsInt(p.value));
        else if (p.name == "Enabled")
          timer->SetEnabled(AsBool(p.value));
        else if (p.name == "OnTimer")
          timer->OnTimer = handler(p.value);
        else
          return false;
        return true;
      };
    } else {
      throw Exception("component " + c.name + ": no component class " + c.className);
    }
    for (const Property& p : c.properties)
      if (!own(p) && !(control && common(control, p))) throw unknown(c, p);
    if (control) place(control);
    if (auto* label = dynamic_cast<TLabel*>(created)) label->adjustSize();  // fits its text

    created->setObjectName(ToQString(c.name));
    const auto field = published.components_.find(c.name);
    if (field != published.components_.end()) field->second(created);
  }

  for (const auto& [name, bind] : published.components_)
    if (!findChild<QObject*>(ToQString(name), Qt::FindDirectChildrenOnly))
      throw Exception("the form description has no component " + name);

  // A label names its focus control: a screen reader says the label's text
  // with the control's.
  for (const auto& [label, v] : focusControls) {
    QWidget* named = v->kind == PropertyValue::kName
                         ? findChild<QWidget*>(ToQString(v->text), Qt::FindDirectChildrenOnly)
                         : nullptr;
    if (!named) throw Exception(Where(*v) + "the form has no control " + v->text);
    label->setBuddy(named);
  }

  std::stable_sort(tabOrder.begin(), tabOrder.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < tabOrder.size(); ++i)
    QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
}

}  // namespace toolkit
