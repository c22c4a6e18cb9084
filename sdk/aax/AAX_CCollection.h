#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "AAX_ICollection.h"

// The collection ACFRegisterPlugin hands to DescribeEffects: every call goes to the host's collection, and
// every descriptor, component and property map made through it is owned here and destroyed with it.
class AAX_CCollection final : public AAX_ICollection {
public:
    explicit AAX_CCollection(AAX_IHostCollection& host);
    ~AAX_CCollection() override;
    AAX_CCollection(const AAX_CCollection&) = delete;
    AAX_CCollection& operator=(const AAX_CCollection&) = delete;

    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
    AAX_Result AddPackageName(const char* name) override;
    AAX_Result SetManufacturerName(const char* name) override;
    AAX_Result SetPackageVersion(uint32_t version) override;

    // The host's definition of what has been described, or null.
    AAX_IPluginDefinition* GetPluginDefinition();

    // Made objects, owned until the collection is destroyed.
    class Made {
    public:
        virtual ~Made() = default;
    };
    template <typename T, typename... Args> T* Make(Args&&... args)
    {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = made.get();
        mMade.push_back(std::move(made));
        return raw;
    }

private:
    AAX_IHostCollection& mHost;
    std::vector<std::unique_ptr<Made>> mMade;
};
