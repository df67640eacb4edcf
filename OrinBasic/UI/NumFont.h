#pragma once
// The ten digit pictures of a number font (resource paths of pictures, "" for none), shared by
// the number widgets that name it.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace OrinBasic::UI {

class NumFont : public Engine::Component {
public:
    NumFont() = default;
    std::string_view TypeName() const override { return "NumFont"; }

    std::string num_0, num_1, num_2, num_3, num_4, num_5, num_6, num_7, num_8, num_9;

    // The picture of digit 0 to 9; "" for any other value.
    const std::string& NumSprite(int num) const;
    // `num` must be exactly one of "0" ... "9"; anything else changes nothing.
    void SetSprite(const std::string& num, std::string sprite);

    static void Reflect(Engine::TypeBuilder<NumFont>& t) {
        t.Name("NumFont")
            .Field("num_0", &NumFont::num_0)
            .Field("num_1", &NumFont::num_1)
            .Field("num_2", &NumFont::num_2)
            .Field("num_3", &NumFont::num_3)
            .Field("num_4", &NumFont::num_4)
            .Field("num_5", &NumFont::num_5)
            .Field("num_6", &NumFont::num_6)
            .Field("num_7", &NumFont::num_7)
            .Field("num_8", &NumFont::num_8)
            .Field("num_9", &NumFont::num_9);
    }

protected:
    void OnDestroy() override;

private:
    std::array<std::string*, 10> Slots() {
        return {&num_0, &num_1, &num_2, &num_3, &num_4, &num_5, &num_6, &num_7, &num_8, &num_9};
    }
};

}  // namespace OrinBasic::UI
