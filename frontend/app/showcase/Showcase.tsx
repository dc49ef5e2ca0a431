import { ChevronLeft, ChevronRight, Pause, Play } from "lucide-react";
import { useCallback, useEffect, useRef, useState } from "react";
import { matchesNow, REDUCED_MOTION, useMediaQuery } from "../../core/ui/use-media-query";
import { CardFrame, EventsBody, LoadBody, TrafficBody } from "./ShowcaseCards";
import { cardFromScroll, ROTATE_MS, SHOWCASE_CARDS, wrapIndex } from "./showcase-data";
import "./showcase.css";

const COUNT = SHOWCASE_CARDS.length;

/** Three sample cards of what the cockpit shows once connected, turning every 7 s. */
export function Showcase() {
  const track = useRef<HTMLDivElement>(null);
  const [nowMs] = useState(() => Date.now());
  const [current, setCurrent] = useState(0);
  const [paused, setPaused] = useState(() => matchesNow(REDUCED_MOTION));
  const [hovering, setHovering] = useState(false);
  const reducedMotion = useMediaQuery(REDUCED_MOTION);
  // The card a smooth scroll is on its way to: the cards it passes are not chosen on the way, so
  // a second click during the scroll steps from the chosen card, not from one passing by.
  const heading = useRef<number | null>(null);

  const goTo = useCallback(
    (index: number) => {
      const el = track.current;
      setCurrent(index);
      if (!el) return;
      const left = index * el.clientWidth;
      heading.current = reducedMotion || el.scrollLeft === left ? null : index;
      el.scrollTo?.({ left, behavior: reducedMotion ? "auto" : "smooth" });
    },
    [reducedMotion],
  );

  // The next turn comes 7 s after the card last changed, the pause ended or the pointer left.
  useEffect(() => {
    if (paused || hovering) return;
    const timer = setTimeout(() => goTo(wrapIndex(current, 1, COUNT)), ROTATE_MS);
    return () => clearTimeout(timer);
  }, [paused, hovering, current, goTo]);

  // A resized track keeps showing the same card.
  const shown = useRef(current);
  useEffect(() => {
    shown.current = current;
  }, [current]);
  useEffect(() => {
    const el = track.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    let width = el.clientWidth;
    const observer = new ResizeObserver(() => {
      if (el.clientWidth === width) return;
      width = el.clientWidth;
      el.scrollTo?.({ left: shown.current * width, behavior: "auto" });
    });
    observer.observe(el);
    return () => observer.disconnect();
  }, []);

  // Cards out of view are out of reach of the keyboard and assistive technology.
  useEffect(() => {
    track.current?.querySelectorAll<HTMLElement>(".showcase-card").forEach((card, i) => {
      card.inert = i !== current;
    });
  }, [current]);

  const onScroll = () => {
    const el = track.current;
    if (!el) return;
    if (heading.current !== null) {
      if (Math.abs(el.scrollLeft - heading.current * el.clientWidth) >= 1) return;
      heading.current = null;
    }
    setCurrent(cardFromScroll(el.scrollLeft, el.clientWidth, COUNT));
  };
  // A touch, a press or a wheel on the track takes the scroll over from a running one.
  const userScrolls = () => {
    heading.current = null;
  };

  const bodies = [<TrafficBody key="t" nowMs={nowMs} />, <LoadBody key="l" nowMs={nowMs} />, <EventsBody key="e" />];

  return (
    <section
      className="showcase"
      aria-roledescription="轮播"
      aria-label="示例"
      onPointerEnter={(e) => e.pointerType !== "touch" && setHovering(true)}
      onPointerLeave={(e) => e.pointerType !== "touch" && setHovering(false)}
    >
      <div
        ref={track}
        className={`showcase-track${reducedMotion ? "" : " smooth"}`}
        onScroll={onScroll}
        onWheel={userScrolls}
        onTouchStart={() => {
          userScrolls();
          setPaused(true);
        }}
        onPointerDown={(e) => {
          userScrolls();
          if (e.pointerType === "touch") setPaused(true);
        }}
      >
        {SHOWCASE_CARDS.map((card, i) => (
          <article
            key={card.title}
            className="showcase-card"
            aria-roledescription="卡片"
            aria-label={`${i + 1} / ${COUNT}：${card.title}`}
            aria-hidden={i !== current}
          >
            <CardFrame card={card} index={i}>
              {bodies[i]}
            </CardFrame>
          </article>
        ))}
      </div>
      <div className="showcase-controls">
        <div className="showcase-picks">
          {SHOWCASE_CARDS.map((card, i) => (
            <button key={card.title} type="button" className="showcase-pick" aria-pressed={i === current} onClick={() => goTo(i)}>
              {card.title}
            </button>
          ))}
        </div>
        <div className="showcase-steps">
          <button type="button" className="icon-button" aria-label="上一项" title="上一项" onClick={() => goTo(wrapIndex(current, -1, COUNT))}>
            <ChevronLeft size={17} aria-hidden />
          </button>
          <button
            type="button"
            className="icon-button"
            aria-label={paused ? "自动轮播" : "暂停轮播"}
            title={paused ? "自动轮播" : "暂停轮播"}
            onClick={() => setPaused((p) => !p)}
          >
            {paused ? <Play size={15} aria-hidden /> : <Pause size={15} aria-hidden />}
          </button>
          <button type="button" className="icon-button" aria-label="下一项" title="下一项" onClick={() => goTo(wrapIndex(current, 1, COUNT))}>
            <ChevronRight size={17} aria-hidden />
          </button>
        </div>
      </div>
    </section>
  );
}
