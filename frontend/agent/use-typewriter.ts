import { useEffect, useRef, useState } from "react";
import { nextShown } from "./typewriter";

/**
 * The part of `text` to show: revealed frame by frame while `live` (and motion is welcome), going
 * on from where it had got to as the text grows; all of it at once otherwise. The frames stop as
 * soon as everything is shown.
 */
export function useTypewriter(text: string, live: boolean, reducedMotion: boolean): string {
  const animate = live && !reducedMotion;
  const shownRef = useRef(animate ? 0 : text.length);
  const [shown, setShown] = useState(shownRef.current);

  useEffect(() => {
    if (!animate) return;
    let frame = 0;
    const tick = () => {
      const before = shownRef.current;
      const next = nextShown(text, before);
      shownRef.current = next;
      setShown(next);
      if (next < text.length && next !== before) frame = requestAnimationFrame(tick);
    };
    frame = requestAnimationFrame(tick);
    return () => cancelAnimationFrame(frame);
  }, [text, animate]);

  return animate ? text.slice(0, Math.min(shown, text.length)) : text;
}
