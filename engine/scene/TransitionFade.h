#pragma once
// Fades the old scene out to a colour over the first half of the duration, then the new scene in
// from that colour over the second half. The new scene enters on the frame that reaches half time;
// the old scene runs until then. With 1/60 s frames a fade of d seconds takes round(d * 60) frames,
// and the new scene is the running scene from the frame after the last.
#include "engine/base/Color.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    using TransitionScene::init;
    bool init(float duration, Scene* scene, const Color3B& color);
    ~TransitionFade() override;

    // Opacity of the colour over the scenes: 0 at the ends, 255 at half time.
    uint8_t getFadeOpacity() const;
    const Color3B& getFadeColor() const { return m_fadeColor; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

  protected:
    void onProgress(float progress) override;

  private:
    Color3B m_fadeColor;
    RefPtr<LayerColor> m_colorLayer;
};

}  // namespace engine
