#pragma once
// The desktop platform with a stopwatch around its renderer: the time from the end of the last
// frame to beginFrame is the frame's logic (input, timers, actions, physics), from beginFrame to
// the end of finish() its drawing (the node tree's visit, GL and the driver finished). It also
// counts the heap allocations made while the backend flushes, ends and finishes the frame: its GL
// calls and the driver's work behind them.
#include <chrono>
#include <cstdint>
#include <memory>

#include "bench/CountingAllocator.h"
#include "engine/render/Renderer.h"
#include "host/Platform.h"

namespace bench {

class TimedRenderer : public engine::Renderer {
  public:
    using Clock = std::chrono::steady_clock;

    void wrap(engine::Renderer* inner) { m_inner = inner; }
    engine::Renderer& inner() { return *m_inner; }
    Clock::time_point frameStart, drawStart, drawEnd;
    double logicMs = 0.0, drawMs = 0.0;  // of the frame finished last
    uint64_t glAllocations = 0;          // since the start: inside the backend's GL work

    void beginFrame(const engine::Color4F& clear) override {
        drawStart = Clock::now();
        m_inner->beginFrame(clear);
    }
    void endFrame() override {
        const Counted counted(glAllocations);
        m_inner->endFrame();
    }
    void drawQuad(const engine::Texture2D* texture, const engine::Quad& quad, engine::BlendMode blend,
                  engine::GLProgram* program) override {
        m_inner->drawQuad(texture, quad, blend, program);
    }
    void drawPoints(engine::GLProgram& program, const float* xy, size_t count,
                    const engine::AffineTransform& modelView, engine::BlendMode blend) override {
        const Counted counted(glAllocations);
        m_inner->drawPoints(program, xy, count, modelView, blend);
    }
    void flush() override {
        const Counted counted(glAllocations);
        m_inner->flush();
    }
    void setDesignSize(const engine::Size& size) override {
        Renderer::setDesignSize(size);
        m_inner->setDesignSize(size);
    }
    void setViewportSize(int width, int height) override {
        Renderer::setViewportSize(width, height);
        m_inner->setViewportSize(width, height);
    }
    void setDesignViewport(const Viewport& area) override {
        Renderer::setDesignViewport(area);
        m_inner->setDesignViewport(area);
    }
    bool readPixels(engine::Image& out) override { return m_inner->readPixels(out); }
    void finish() override {
        {
            const Counted counted(glAllocations);
            m_inner->finish();
        }
        drawEnd = Clock::now();
        using Ms = std::chrono::duration<double, std::milli>;
        logicMs = Ms(drawStart - frameStart).count();
        drawMs = Ms(drawEnd - drawStart).count();
    }
    bool buildProgram(engine::GLProgram& program) override { return m_inner->buildProgram(program); }
    bool checkErrors(const char* operation) override { return m_inner->checkErrors(operation); }
    std::string describe() const override { return m_inner->describe(); }

  private:
    // Adds the allocations made during its life to `total` (nested ones count once).
    class Counted {
      public:
        explicit Counted(uint64_t& total)
            : m_total(total), m_start(allocationCount()), m_outer(s_depth++ == 0) {}
        ~Counted() {
            --s_depth;
            if (m_outer)
                m_total += allocationCount() - m_start;
        }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;

      private:
        uint64_t& m_total;
        uint64_t m_start;
        bool m_outer;
        static inline int s_depth = 0;
    };

    engine::Renderer* m_inner = nullptr;
};

class TimedPlatform : public host::Platform {
  public:
    struct Split {
        double logicMs = 0.0, drawMs = 0.0;
    };
    // Allocations since the start inside the backend's GL work (flush, end and finish of frames).
    uint64_t glAllocations() const { return m_renderer.glAllocations; }

    explicit TimedPlatform(std::unique_ptr<host::Platform> inner) : m_inner(std::move(inner)) {}

    std::string defaultAssetsDir() const override { return m_inner->defaultAssetsDir(); }
    bool open() override {
        if (!m_inner->open())
            return false;
        m_renderer.wrap(&m_inner->getRenderer());
        m_renderer.frameStart = TimedRenderer::Clock::now();
        return true;
    }
    // What the director draws with; the statistics are the backend's own (getRenderer().…Stats()).
    engine::Renderer& getRenderer() override { return m_renderer; }
    engine::Renderer& backend() { return m_renderer.inner(); }
    std::string describe() const override { return m_inner->describe(); }
    host::SurfaceSize getSurfaceSize() const override { return m_inner->getSurfaceSize(); }
    void pollEvents(host::PlatformClient& client, std::vector<host::InputEvent>& events) override {
        m_inner->pollEvents(client, events);
    }
    bool quitRequested() const override { return m_inner->quitRequested(); }
    void presentFrame() override {
        m_inner->presentFrame();
        m_renderer.frameStart = TimedRenderer::Clock::now();
    }
    void close() override { m_inner->close(); }

    // Of the last frame presented.
    Split lastSplit() const { return {m_renderer.logicMs, m_renderer.drawMs}; }

  private:
    std::unique_ptr<host::Platform> m_inner;
    TimedRenderer m_renderer;
};

}  // namespace bench
