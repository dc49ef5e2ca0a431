/** A switch button that reports its pressed state and flips on click. */
export function Toggle({ on, onChange, label }: { on: boolean; onChange: (on: boolean) => void; label: string }) {
  return (
    <button type="button" className={`toggle${on ? " on" : ""}`} aria-pressed={on} onClick={() => onChange(!on)}>
      <span className="toggle-track" aria-hidden>
        <span className="toggle-knob" />
      </span>
      <span className="toggle-label">{label}</span>
    </button>
  );
}
