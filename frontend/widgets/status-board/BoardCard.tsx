import { memo, useMemo, useState, type CSSProperties } from "react";
import { Sparkline, TimeChart } from "../chart";
import { WidgetSandbox } from "../sandbox-host";
import type { StatusCard } from "./answer";
import { numberText, pointsOf, seriesOf } from "./numbers";
import { cardColour } from "./sections";

export interface BoardCardProps {
  card: StatusCard;
  /** Place in its group (number or trend cards): picks the default colour. */
  index: number;
  trend: boolean;
  span: number;
  /** The snapshot time in seconds: trend cards draw the 24 hours before it (number cards get null, so a refresh leaves them alone). */
  at: number | null;
}

function TrendBody({ card, color, at }: { card: StatusCard; color: string | undefined; at: number | null }) {
  const series = useMemo(() => {
    const all = seriesOf(card.data.series);
    return color && all.length > 0 ? [{ ...all[0], color }, ...all.slice(1)] : all;
  }, [card.data.series, color]);
  return (
    <TimeChart
      series={series}
      kind={card.style.kind}
      height={card.style.height}
      unit={card.unit}
      from={at === null ? undefined : at - 86_400}
      to={at ?? undefined}
    />
  );
}

function NumberBody({ card, color }: { card: StatusCard; color: string }) {
  // The value takes only a colour the board chose; the series colour is for the sparkline.
  const spark = useMemo(() => pointsOf(card.data.spark), [card.data.spark]);
  return (
    <>
      <div className="sb-value">
        <strong style={card.style.color ? { color: card.style.color } : undefined}>{numberText(card.data.value)}</strong>
        {card.unit && <span className="muted"> {card.unit}</span>}
      </div>
      {spark.length > 0 && <Sparkline points={spark} height={card.style.height ?? 33} color={color} />}
    </>
  );
}

/** One number or trend card; an unchanged card (same record) is not drawn again on a refresh. */
export const BoardCard = memo(function BoardCard({ card, index, trend, span, at }: BoardCardProps) {
  const { style } = card;
  const title = style.title ?? card.title;
  const color = cardColour(style.color, index);
  // Code that failed once is not run again; the card keeps its default content.
  const [failedCode, setFailedCode] = useState<string | null>(null);
  const code = style.code && style.code !== failedCode ? style.code : "";
  return (
    <article className={`sb-card ${trend ? "trend" : "number"}`} style={{ "--sb-span": span } as CSSProperties} aria-label={title || undefined}>
      <header className="sb-card-head">
        <h3>{title}</h3>
        {trend && <span className="muted">近 24 小时</span>}
      </header>
      {code ? (
        <WidgetSandbox
          code={code}
          data={card.data}
          title={title}
          unit={card.unit}
          height={style.height}
          onResult={(error) => {
            if (error) setFailedCode(code);
          }}
        />
      ) : trend ? (
        <TrendBody card={card} color={style.color} at={at} />
      ) : (
        <NumberBody card={card} color={color} />
      )}
    </article>
  );
});
