#pragma once
// Language tables made in code: a class of the game's kind whose constructor sets the given
// pairs in order, registered for the life of the object.

#include "engine/lexora/LangBase.h"

#include <string>
#include <utility>
#include <vector>

namespace enginetest {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class PairsTable : public com::quorvane::lexora::LangBase {
public:
    explicit PairsTable(const Pairs& pairs)
    {
        for (const auto& [key, text] : pairs)
            setTxt(key, text);
    }
};

class TableClass {
public:
    TableClass(std::string qualifiedName, Pairs pairs)
        : _name(std::move(qualifiedName)),
          _class(platform::ClassRegistry::global().add(
              _name, &com::quorvane::lexora::LangBase::staticClass(),
              [pairs = std::move(pairs)](const platform::Class& self, const platform::Value*) {
                  auto made = platform::make<PairsTable>(pairs);
                  made->setObjectClass(self);
                  return platform::RefPtr<platform::Object>(made);
              }))
    {}
    ~TableClass() { platform::ClassRegistry::global().remove(_name); }
    TableClass(const TableClass&) = delete;
    TableClass& operator=(const TableClass&) = delete;

    [[nodiscard]] const platform::Class* cls() const { return &_class; }

private:
    std::string _name;
    const platform::Class& _class;
};

} // namespace enginetest
