import { memo, useId, useState } from "react";
import { HEIGHT_MAX, HEIGHT_MIN, heightFromInput, spanChoices } from "./editor-model";

export interface LayoutFieldsProps {
  columns: unknown;
  mobileColumns: unknown;
  height: number | undefined;
  /** The unit field, for a new widget only. */
  unit?: string;
  /** Sets one key of the view, or removes it for undefined; stable, so typing elsewhere redraws nothing here. */
  onViewKey: (key: string, value: number | undefined) => void;
  onUnit: (unit: string) => void;
}

const DESKTOP = spanChoices(12);
const PHONE = spanChoices(2);

/** "桌面宽度", "手机宽度", "内容高度 · px" and, for a new widget, "单位". */
function Fields({ columns, mobileColumns, height, unit, onViewKey, onUnit }: LayoutFieldsProps) {
  const id = useId();
  // The field keeps what is typed; the view gets the number, clamped when the field is left.
  // (The editor gives the fields a new key when it replaces the whole view.)
  const [heightText, setHeightText] = useState(height === undefined ? "" : String(height));
  const span = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? String(Math.round(value)) : "");
  const setSpan = (key: string, value: string) => onViewKey(key, value === "" ? undefined : Number(value));

  return (
    <div className="editor-layout">
      <SpanField id={id + "c"} label="桌面宽度" choices={DESKTOP} value={span(columns)} onChange={(v) => setSpan("columns", v)} />
      <SpanField id={id + "m"} label="手机宽度" choices={PHONE} value={span(mobileColumns)} onChange={(v) => setSpan("mobileColumns", v)} />
      <div className="field">
        <span className="field-label" aria-hidden>
          内容高度 · px
        </span>
        <input
          className="input"
          type="number"
          min={HEIGHT_MIN}
          max={HEIGHT_MAX}
          placeholder="自动"
          aria-label="内容高度"
          value={heightText}
          onChange={(e) => {
            setHeightText(e.target.value);
            onViewKey("height", heightFromInput(e.target.value, false));
          }}
          onBlur={(e) => {
            const h = heightFromInput(e.target.value, true);
            setHeightText(h === undefined ? "" : String(h));
            onViewKey("height", h);
          }}
        />
      </div>
      {unit !== undefined ? (
        <div className="field">
          <label className="field-label" htmlFor={id + "u"}>
            单位
          </label>
          <input id={id + "u"} className="input" value={unit} onChange={(e) => onUnit(e.target.value)} />
        </div>
      ) : null}
    </div>
  );
}

export const LayoutFields = memo(Fields);

interface SpanFieldProps {
  id: string;
  label: string;
  choices: typeof DESKTOP;
  value: string;
  onChange: (value: string) => void;
}

/** A labelled pick of how many columns a widget spans. */
function SpanField({ id, label, choices, value, onChange }: SpanFieldProps) {
  return (
    <div className="field">
      <label className="field-label" htmlFor={id}>
        {label}
      </label>
      <select id={id} className="select" value={value} onChange={(e) => onChange(e.target.value)}>
        {choices.map((c) => (
          <option key={c.value} value={c.value}>
            {c.label}
          </option>
        ))}
      </select>
    </div>
  );
}
